// The lines of a language list ("lingue.txt"), read whole or cut short by a
// read failure.
#include "base/text.h"
#include "language/listfile.h"

#include <QTextBoundaryFinder>

#include <cstdint>
#include <cstdlib>

namespace {

// The most whole characters from the start of `line` that hold at most
// ListFile::kMaxEntryCodePoints code points.
QString cut(const QString &line)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
    qsizetype end = 0;
    qsizetype codePoints = 0;
    for (qsizetype next = characters.toNextBoundary(); next != -1; next = characters.toNextBoundary()) {
        codePoints += QStringView(line).sliced(end, next - end).toUcs4().size();
        if (codePoints > ListFile::kMaxEntryCodePoints)
            break;
        end = next;
    }
    return line.first(end);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // The rules said another way: the text before any byte 26, CR LF taken
    // as CR, one final CR dropped, split at every CR, and each line cut
    // between two characters to at most 255 code points.
    const QStringList lines = ListFile::entries(bytes);
    QString text = Text::decode(bytes.left(bytes.indexOf('\x1a') < 0 ? bytes.size() : bytes.indexOf('\x1a')));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    if (text.endsWith(u'\r'))
        text.chop(1);
    QStringList expected = text.split(u'\r');
    for (QString &line : expected)
        line = cut(line);
    if (lines != expected)
        std::abort();

    // Cut short: only lines whose break was read, so never more of them.
    const QStringList cut = ListFile::entries(bytes, false);
    if (cut.size() > lines.size() || std::any_of(cut.begin(), cut.end(), [](const QString &l) {
            return l.contains(u'\r');
        }))
        std::abort();
    return 0;
}
