#include "language/profile.h"

#include "base/text.h"
#include "base/graphemes.h"
#include "base/textmatch.h"
#include "base/textfile.h"

#include <QRegularExpression>

namespace Profile {

namespace {
// The longest value the Windows reader hands back from its 1024-character
// buffer. Counted in characters as a reader sees them, so that a UTF-8 file
// gives the same text as its Windows-1252 twin (one byte per character
// there) and a letter is never cut in half.
constexpr qsizetype kMaxValue = 1023;
// Room for a letter and three accents in every character: only a value made to stall the text layout goes past it.
constexpr qsizetype kMaxValueCodePoints = 4 * kMaxValue;

QStringView unquoted(QStringView v)
{
    if (v.size() >= 2 && v.front() == v.back() && (v.front() == u'"' || v.front() == u'\''))
        return v.sliced(1, v.size() - 2);
    return v;
}
} // namespace

QString read(const FilePath &path)
{
    const TextFile::Bytes file = TextFile::read(path, kMaxBytes + 1);
    if (file.error || file.notAFile || file.bytes.size() > kMaxBytes)
        return {};
    return Text::decode(file.bytes);
}

// When the section or a key occurs more than once, the first occurrence
// counts and later ones are never looked at, as with the Windows reader. A
// line that begins with "[" starts a section, named up to its "]" or to the
// end of the line.
QString value(QStringView text, QStringView section, QStringView key)
{
    static const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));
    const QStringView wantedSection = TextMatch::trimmed(section);
    const QStringView wantedKey = TextMatch::trimmed(key);
    bool inSection = false;
    for (const QStringView raw : text.split(lineBreak)) {
        const QStringView line = TextMatch::trimmed(raw);
        if (line.startsWith(u'[')) {
            if (inSection)
                return {};
            const qsizetype close = line.indexOf(u']');
            const QStringView name = line.sliced(1, (close < 0 ? line.size() : close) - 1);
            inSection = TextMatch::sameName(TextMatch::trimmed(name), wantedSection);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inSection || line.startsWith(u';') || eq < 0)
            continue;
        if (!TextMatch::sameName(TextMatch::trimmed(line.first(eq)), wantedKey))
            continue;
        const QString v = unquoted(TextMatch::trimmed(line.sliced(eq + 1))).toString();
        return Graphemes::prefix(v, kMaxValue, kMaxValueCodePoints);
    }
    return {};
}

} // namespace Profile
