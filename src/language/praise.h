#pragma once

#include "base/filepath.h"
#include "language/profile.h"

#include <QString>

// What the game says after the tenth word, from the "[Speech]" section of a
// language file.
namespace Praise {

// Said when the file gives none: it speaks to every child, girls and boys.
inline const QString kDefault = QStringLiteral("Ben fatto!");

struct Words
{
    QString text;
    QString voice; // as the file names it; empty for the words' default voice
};

// The "Praise" and "Voice" keys of the language file at `languageFile`;
// kDefault with the default voice when it has no praise, whatever voice it
// names, since that voice would read Italian. A "Voice" that is no voice
// name (VoiceName::isValid) gives the default voice, with one line on stderr.
// A name that espeak-ng has no voice of is found only as the praise is said,
// and is said in the default voice then (Utterance::fallback).
Words of(const FilePath &languageFile);
// The same, from the file already read; `shownName` names it in a warning.
Words of(const Profile::Document &languageFile, const QString &shownName);

} // namespace Praise
