#pragma once

#include <QStringView>

// The names of espeak-ng voices the game hands on: a language such as "es"
// or "pt-br", with at most one variant after a "+" ("es+f3"); letters,
// digits, "-" and "_" otherwise. espeak-ng copies a name into buffers of 40
// bytes unchecked and opens a name holding a separator as a file, so no
// other name may reach it.
namespace VoiceName {

inline constexpr qsizetype kMaxLength = 32;

bool isValid(QStringView name);

} // namespace VoiceName
