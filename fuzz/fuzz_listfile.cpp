// The lines of a language list ("lingue.txt"), read whole or cut short by a
// read failure.
#include "base/text.h"
#include "language/listfile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // The rules said another way: the text before any byte 26, CR LF taken
    // as CR, one final CR dropped, split at every CR.
    const QStringList lines = ListFile::entries(bytes);
    QString text = Text::decode(bytes.left(bytes.indexOf('\x1a') < 0 ? bytes.size() : bytes.indexOf('\x1a')));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    if (text.endsWith(u'\r'))
        text.chop(1);
    if (lines != text.split(u'\r'))
        std::abort();

    // Cut short: only lines whose break was read, so never more of them.
    const QStringList cut = ListFile::entries(bytes, false);
    if (cut.size() > lines.size() || std::any_of(cut.begin(), cut.end(), [](const QString &l) {
            return l.contains(u'\r');
        }))
        std::abort();
    return 0;
}
