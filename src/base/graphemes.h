#pragma once

#include <QString>

// Positions and counts in characters as a reader sees them, so that a letter
// with a combining accent counts once.
namespace Graphemes {

qsizetype length(const QString &s);

// `count` characters from 1-based position `pos`: a position below 1 counts
// as 1, past the end or a count below 1 gives "", a count past the end stops there.
QString copy(const QString &s, qsizetype pos, qsizetype count);

} // namespace Graphemes
