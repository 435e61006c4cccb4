#include "language/profile.h"

#include "base/text.h"
#include "base/graphemes.h"
#include "base/textmatch.h"
#include "base/textfile.h"


namespace Profile {

namespace {
// The longest value the Windows reader hands back from its 1024-character
// buffer. Counted in characters as a reader sees them, so that a UTF-8 file
// gives the same text as its Windows-1252 twin (one byte per character
// there) and a letter is never cut in half.
constexpr qsizetype kMaxValue = 1023;
// Room for a letter and three accents in every character: only a value made to stall the text layout goes past it.
constexpr qsizetype kMaxValueCodePoints = 4 * kMaxValue;

// Names compare trimmed and ignoring the case of A-Z (TextMatch::sameName).
QString nameKey(QStringView name)
{
    return Text::asciiLower(TextMatch::trimmed(name).toString());
}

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
Document::Document(QStringView text)
{
    QHash<QString, QString> *section = nullptr; // none, or one seen before
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = TextMatch::trimmed(text.sliced(start, end - start));
        start = end + 1;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            const QString name = nameKey(line.sliced(1, (close < 0 ? line.size() : close) - 1));
            section = m_sections.contains(name) ? nullptr : &m_sections[name];
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!section || line.startsWith(u';') || eq < 0)
            continue;
        if (const QString key = nameKey(line.first(eq)); !section->contains(key))
            section->insert(key, unquoted(TextMatch::trimmed(line.sliced(eq + 1))).toString());
    }
}

QString Document::value(QStringView section, QStringView key) const
{
    const auto s = m_sections.constFind(nameKey(section));
    if (s == m_sections.cend())
        return {};
    const auto v = s->constFind(nameKey(key));
    return v == s->cend() ? QString() : Graphemes::prefix(*v, kMaxValue, kMaxValueCodePoints);
}

QString value(QStringView text, QStringView section, QStringView key)
{
    return Document(text).value(section, key);
}

} // namespace Profile
