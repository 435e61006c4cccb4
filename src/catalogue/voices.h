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

// The desktop's locale as the C library picks the language of its messages:
// the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; ""
// when none is.
QString desktopLocale();

// The voice to say words in for a vocabulary that names `voice`, on a
// desktop of `locale` (such as "es_MX.UTF-8"): Spanish ("es") in the Latin
// American voice "es-419" where the locale is the Spanish of a country of
// the Americas, the United States included (a variant kept: "es+f3" is
// "es-419+f3"); any other voice, and "es" on
// any other desktop (es_ES, a desktop in another language, none), as named.
QString forLocale(const QString &voice, const QString &locale);

} // namespace Voices
