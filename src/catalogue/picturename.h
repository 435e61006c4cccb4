#pragma once

#include "base/filepath.h"
#include "base/programfiles.h"

#include <QByteArray>
#include <QString>

// A picture's file name as the file system stores it (bytes, used to open
// the file) together with the text a reader sees.
struct PictureName
{
    QByteArray bytes;
    QString text;

    static PictureName fromBytes(const QByteArray &bytes);
    bool operator==(const PictureName &) const = default;
};

// The derivations of a picture file name. Positions and counts are in
// characters as a reader sees them, so a letter with a combining accent
// counts once.
namespace Derive {

QString word(const QString &fileName);     // the name less its last four characters
QString syllable(const QString &fileName); // the first two characters
QString tail(const QString &fileName);     // characters 3 to n - 4

// The picture file of `name` among the program's files.
FilePath picturePath(const ProgramFiles &files, const PictureName &name);
FilePath picturePath(const FilePath &programFolder, const PictureName &name);
FilePath picturePath(const QString &programFolder, const PictureName &name);

} // namespace Derive
