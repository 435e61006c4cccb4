#include "language/praise.h"

#include "base/voicename.h"
#include "language/profile.h"

namespace Praise {

Words of(const FilePath &languageFile)
{
    const QString text = Profile::read(languageFile);
    const QString words = Profile::value(text, u"Speech", u"Praise");
    if (words.isEmpty())
        return {kDefault, {}};
    const QString voice = Profile::value(text, u"Speech", u"Voice");
    if (!voice.isEmpty() && !VoiceName::isValid(voice)) {
        qWarning("Quiravo keeps the voice of its words: %s names no voice (\"%s\")",
                 qUtf8Printable(languageFile.display), qUtf8Printable(voice.left(VoiceName::kMaxLength + 1)));
        return {words, {}};
    }
    return {words, voice};
}

} // namespace Praise
