/*
 * Looks up praise and voice in one parsed language file, each with its own fallback.
 */
#include "language/praise.h"

#include "base/voicename.h"
#include "language/profile.h"

namespace Praise {

Words of(const FilePath &languageFile)
{
    return of(Profile::Document::fromFile(languageFile), languageFile.display);
}

Words of(const Profile::Document &text, const QString &shownName)
{
    const QString words = text.value(u"Speech", u"Praise");
    // An unreadable file, a missing key and an empty value all end here.
    if (words.isEmpty())
        return {kDefault, {}};
    const QString voice = text.value(u"Speech", u"Voice");
    if (!voice.isEmpty() && !VoiceName::isValid(voice)) {
        // One character past the limit still shows an overlong name as too long.
        qWarning("Quiravo keeps the voice of its words: %s names no voice (\"%s\")",
                 qUtf8Printable(shownName), qUtf8Printable(voice.left(VoiceName::kMaxLength + 1)));
        return {words, {}};
    }
    return {words, voice};
}

} // namespace Praise
