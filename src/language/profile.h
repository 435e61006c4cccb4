#pragma once

#include "base/filepath.h"

#include <QHash>
#include <QString>
#include <QStringView>

// Our reader of language files, which have the form of a Windows
// initialisation file: "[Section]" lines and "key=value" lines.
namespace Profile {

// Far more than any language file. A larger file, or one that never ends,
// reads as unreadable, so that it cannot fill the memory.
inline constexpr qint64 kMaxBytes = 1024 * 1024;

// The decoded text of the file at `path`; a missing, unreadable or larger
// than kMaxBytes file reads as a file without keys, and so does anything
// but a regular file (a pipe would hang the game).
QString read(const FilePath &path);

// A file's text split once into its sections and keys, so that looking up
// many keys costs one pass over the text, whatever its size.
class Document
{
public:
    Document() = default;
    explicit Document(QStringView text);
    // The file at `path`, as read() reads it.
    static Document fromFile(const FilePath &path) { return Document(read(path)); }

    // As Profile::value below.
    QString value(QStringView section, QStringView key) const;

private:
    // By section and key in small ASCII letters, trimmed; the values as
    // written, unquoted and trimmed.
    QHash<QString, QHash<QString, QString>> m_sections;
};

// The value of `key` in `section` of the file text `text`, or "" when the
// section or the key is missing. Sections and keys match ignoring the case of
// A-Z; blanks around keys and values are dropped; a value in a pair of double
// or single quotes loses them; a value is cut after 1023 characters, or
// sooner, between two characters, so that it holds at most 4092 code points.
QString value(QStringView text, QStringView section, QStringView key);

} // namespace Profile
