#pragma once

#include "base/filepath.h"
#include "base/text.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The language list (ProgramFiles::languageList()): one language name per line.
namespace ListFile {

// The longest entry, in code points. A file name holds at most 255 bytes, so
// no longer entry names a language file; a letter under thousands of accents,
// which takes the list a second to lay out, is cut off.
inline constexpr qsizetype kMaxEntryCodePoints = 255;

// The entries of a file's bytes. CR LF or a CR alone ends a line; an LF alone
// is text; a byte 26 ends the file. Every line is one entry, unchanged but
// for the cut to kMaxEntryCodePoints, made between two characters; a final
// line break adds none, and an empty file gives one empty entry.
// Bytes cut short by a read failure (`complete` false) give only the lines
// whose break was read.
QStringList entries(QByteArray bytes, bool complete = true);

// Far more than any list of languages. Reading stops one byte past it: a
// line of a megabyte takes the list seconds to show, and a file that never
// ends would fill the memory.
inline constexpr qsizetype kMaxBytes = 64 * 1024;

// Failures of our own, beside the system's error numbers (all positive).
inline constexpr int kNotAFile = -1; // a folder, pipe or device
inline constexpr int kTooLong = -2;  // more than kMaxBytes before any byte 26

struct Result
{
    QStringList entries; // what was read before any failure
    // How the entries were decoded; their language files are named in the same.
    Text::Encoding encoding = Text::Encoding::Utf8;
    int error = 0; // errno of the failed open or read, kNotAFile, kTooLong, 0 when none
};
Result read(const FilePath &path);

// The message of a failed open or read.
QString errorMessage(int error);

} // namespace ListFile
