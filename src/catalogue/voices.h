#pragma once

#include "base/filepath.h"

#include <QString>

namespace Voices {

// The voice of the words when the picture folder names none.
inline const QString kDefault = QStringLiteral("it");

// The voice named on the first line of `file` (the vocabulary's language,
// such as "es" or "pt-br"), or kDefault when the file is missing, empty,
// not a regular file or holds no voice name (VoiceName::isValid).
QString fromFile(const FilePath &file);

} // namespace Voices
