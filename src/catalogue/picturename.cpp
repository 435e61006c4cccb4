/*
 * Cuts a word, its opening and its tail out of a picture's file name by counting characters, and
 * turns the name into a path. The path overloads convert their folder step by step until
 * ProgramFiles does the joining.
 */
#include "catalogue/picturename.h"

#include "base/graphemes.h"
#include "base/text.h"

PictureName PictureName::fromBytes(const QByteArray &bytes)
{
    return {bytes, Text::decode(bytes)};
}

namespace Derive {

QString word(const QString &fileName)
{
    return Graphemes::copy(fileName, 1, Graphemes::length(fileName) - 4);
}

QString syllable(const QString &fileName)
{
    return Graphemes::copy(fileName, 1, 2);
}

QString tail(const QString &fileName)
{
    // "gatto.jpg" has 9 characters, so 3 are taken from the third: "tto". Six or fewer give "".
    return Graphemes::copy(fileName, 3, Graphemes::length(fileName) - 6);
}

FilePath picturePath(const ProgramFiles &files, const PictureName &name)
{
    return files.picture({name.bytes, name.text});
}

FilePath picturePath(const FilePath &programFolder, const PictureName &name)
{
    return picturePath(ProgramFiles(programFolder), name);
}

FilePath picturePath(const QString &programFolder, const PictureName &name)
{
    return picturePath(FilePath::fromText(programFolder), name);
}

} // namespace Derive
