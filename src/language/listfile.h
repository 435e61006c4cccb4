#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The language list "lingue.txt": one language name per line.
namespace ListFile {

// The entries of a file's bytes. CR LF or a CR alone ends a line; an LF alone
// is text; a byte 26 ends the file. Every line is one entry, unchanged; a
// final line break adds none, and an empty file gives one empty entry.
// Bytes cut short by a read failure (`complete` false) give only the lines
// whose break was read.
QStringList entries(QByteArray bytes, bool complete = true);

// Far more than any list of languages. A larger file, or one that never
// ends, fails to read with EFBIG after this much: a line of a megabyte takes
// the list seconds to show, and a link to a device would fill the memory.
inline constexpr qsizetype kMaxBytes = 64 * 1024;

struct Result
{
    QStringList entries; // what was read before any failure
    int error = 0;       // errno of the failed open or read, 0 when none
};
Result read(const QString &path);

// The message of a failed open or read.
QString errorMessage(int error);

} // namespace ListFile
