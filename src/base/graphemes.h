#pragma once

#include <QString>

// Positions and counts in characters as a reader sees them, so that a letter
// with a combining accent counts once.
namespace Graphemes {

qsizetype length(const QString &s);

// `count` characters from 1-based position `pos`: a position below 1 counts
// as 1, past the end or a count below 1 gives "", a count past the end stops there.
QString copy(const QString &s, qsizetype pos, qsizetype count);

// The longest start of `s` made of whole characters, at most `maxCharacters`
// of them and at most `maxCodePoints` code points in all; "" when the first
// character alone is over the second bound.
QString prefix(const QString &s, qsizetype maxCharacters, qsizetype maxCodePoints);

} // namespace Graphemes
