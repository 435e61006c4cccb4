#include "language/praise.h"

#include "language/profile.h"

namespace Praise {

Words of(const FilePath &languageFile)
{
    const QString text = Profile::read(languageFile);
    const QString words = Profile::value(text, u"Speech", u"Praise");
    if (words.isEmpty())
        return {kDefault, {}};
    return {words, Profile::value(text, u"Speech", u"Voice")};
}

} // namespace Praise
