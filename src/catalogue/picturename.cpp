#include "catalogue/picturename.h"

#include "app/text.h"

#include <QFile>
#include <QTextBoundaryFinder>
#include <vector>

PictureName PictureName::fromBytes(const QByteArray &bytes)
{
    return {bytes, Text::decode(bytes)};
}

namespace Derive {

namespace {
// Offsets of every grapheme boundary, both ends included.
std::vector<qsizetype> boundaries(const QString &s)
{
    std::vector<qsizetype> out{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    while (finder.toNextBoundary() != -1)
        out.push_back(finder.position());
    if (out.back() != s.size())
        out.push_back(s.size());
    return out;
}
} // namespace

qsizetype length(const QString &s)
{
    return s.isEmpty() ? 0 : qsizetype(boundaries(s).size()) - 1;
}

QString copy(const QString &s, qsizetype pos, qsizetype count)
{
    if (s.isEmpty() || count < 1)
        return {};
    const auto b = boundaries(s);
    const qsizetype n = qsizetype(b.size()) - 1;
    if (pos < 1)
        pos = 1;
    if (pos > n)
        return {};
    const qsizetype last = std::min(n, pos - 1 + count);
    return s.mid(b[pos - 1], b[last] - b[pos - 1]);
}

QString word(const QString &fileName)
{
    return copy(fileName, 1, length(fileName) - 4);
}

QString syllable(const QString &fileName)
{
    return copy(fileName, 1, 2);
}

QString tail(const QString &fileName)
{
    return copy(fileName, 3, length(fileName) - 6);
}

FilePath picturePath(const QString &programFolder, const PictureName &name)
{
    const QString folder = programFolder + QStringLiteral("immagini/");
    return {QFile::encodeName(folder) + name.bytes, folder + name.text};
}

} // namespace Derive
