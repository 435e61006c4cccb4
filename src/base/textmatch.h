#pragma once

#include "base/text.h"

#include <QStringView>

// How language files and property paths compare and trim their texts.
namespace TextMatch {

// Removes every character up to 32 (blanks and control characters) from both ends.
inline QStringView trimmed(QStringView s)
{
    while (!s.isEmpty() && s.front().unicode() <= u' ')
        s = s.sliced(1);
    while (!s.isEmpty() && s.back().unicode() <= u' ')
        s.chop(1);
    return s;
}

// Names equal but for the case of the ASCII letters A-Z.
inline bool sameName(QStringView a, QStringView b)
{
    return a.size() == b.size() && Text::asciiLower(a.toString()) == Text::asciiLower(b.toString());
}

} // namespace TextMatch
