#include "catalogue/picturename.h"

#include "base/graphemes.h"

#include <QFile>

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
    return Graphemes::copy(fileName, 3, Graphemes::length(fileName) - 6);
}

FilePath picturePath(const QString &programFolder, const PictureName &name)
{
    const QString folder = programFolder + QStringLiteral("immagini/");
    return {QFile::encodeName(folder) + name.bytes, folder + name.text};
}

} // namespace Derive
