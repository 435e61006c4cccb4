/*
 * Counts and cuts text by whole graphemes, so that a letter and its combining marks stay together.
 * Counting and copying use a full list of boundaries, n + 1 offsets for n characters, while
 * prefix() walks only as far as its limits allow.
 */
#include "base/graphemes.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace Graphemes {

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
    // With 5 characters, pos 4 and count 9, last is min(5, 12) = 5, so characters 4 and 5 are
    // returned.
    const qsizetype last = std::min(n, pos - 1 + count);
    return s.mid(b[pos - 1], b[last] - b[pos - 1]);
}

QString prefix(const QString &s, qsizetype maxCharacters, qsizetype maxCodePoints)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    qsizetype end = 0;
    qsizetype codePoints = 0;
    for (qsizetype characters = 0; characters < maxCharacters; ++characters) {
        qsizetype next = finder.toNextBoundary();
        if (next == -1)
            break;
        // A surrogate pair counts once, at its high half.
        for (qsizetype i = end; i < next; ++i)
            if (!(s[i].isLowSurrogate() && i > end && s[i - 1].isHighSurrogate()))
                ++codePoints;
        // `end` still marks the previous boundary, so a character that would pass the limit is
        // dropped whole.
        if (codePoints > maxCodePoints)
            break;
        end = next;
    }
    return s.first(end);
}

} // namespace Graphemes
