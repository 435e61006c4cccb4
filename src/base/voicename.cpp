/*
 * Checks a voice name's length, then its characters in a single pass.
 */
#include "base/voicename.h"

namespace VoiceName {

bool isValid(QStringView name)
{
    if (name.isEmpty() || name.size() > kMaxLength)
        return false;
    int pluses = 0;
    // Starting as if after a plus makes a leading one, as in "+f3", fail like a doubled one.
    QChar before = u'+';
    for (QChar c : name) {
        if (c == u'+') {
            // One variant, with a name on each side.
            if (++pluses > 1 || before == u'+')
                return false;
        } else if (!((c.unicode() < 128 && c.isLetterOrNumber()) || c == u'-' || c == u'_')) {
            return false;
        }
        before = c;
    }
    return before != u'+';
}

} // namespace VoiceName
