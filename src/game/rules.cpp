/*
 * Stateless text and size decisions. completes() compares through withCase(), so whether a drop
 * matches depends on the same case mapping that prepares the shown text.
 */
#include "game/rules.h"

namespace Rules {

QString withCase(const QString &text, bool capitals)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is mapped as one character; an unpaired surrogate counts as one unit,
        // so the loop still moves on.
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QString one = text.mid(i, units);
        i += units;
        // Qt's full mapping, which alone tells that ß has a longer capital.
        const QString mapped = capitals ? one.toUpper() : one.toLower();
        out += mapped.size() == one.size() ? mapped : one;
    }
    return out;
}

bool completes(const QString &tileText, const QString &rowText, const QString &word)
{
    // Both sides go to capitals: "ga" + "TTO" and "gatto" meet as "GATTO".
    return withCase(tileText + rowText, true) == withCase(word, true);
}

Fit fitFor(QSize picture, QSize frame)
{
    // One side too long is enough to stretch: 300 x 400 in a 321 x 318 frame is Stretched.
    return picture.width() <= frame.width() && picture.height() <= frame.height() ? Fit::Centred
                                                                                  : Fit::Stretched;
}

} // namespace Rules
