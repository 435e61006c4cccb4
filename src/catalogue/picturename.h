#pragma once

#include <QByteArray>
#include <QString>

// A file name as the file system stores it (bytes, used to open the file)
// together with the text a reader sees.
struct PictureName
{
    QByteArray bytes;
    QString text;

    static PictureName fromBytes(const QByteArray &bytes);
    bool operator==(const PictureName &) const = default;
};

// A path to open (native bytes) and the same path as shown in messages.
struct FilePath
{
    QByteArray native;
    QString display;

    bool isEmpty() const { return native.isEmpty(); }
    bool operator==(const FilePath &) const = default;
};

// The derivations of a picture file name. Positions and counts are in
// characters as a reader sees them, so a letter with a combining accent
// counts once.
namespace Derive {

// `count` characters from 1-based position `pos`: a position below 1 counts
// as 1, past the end or a count below 1 gives "", a count past the end stops there.
QString copy(const QString &s, qsizetype pos, qsizetype count);
qsizetype length(const QString &s);

QString word(const QString &fileName);     // the name less its last four characters
QString syllable(const QString &fileName); // the first two characters
QString tail(const QString &fileName);     // characters 3 to n - 4

// programFolder ends with a separator.
FilePath picturePath(const QString &programFolder, const PictureName &name);

} // namespace Derive
