#include "game/rules.h"

#include "base/text.h"

namespace Rules {

QString withCase(const QString &text, bool capitals)
{
    return capitals ? Text::asciiUpper(text) : Text::asciiLower(text);
}

bool completes(const QString &tileText, const QString &rowText, const QString &word)
{
    return Text::asciiUpper(tileText + rowText) == Text::asciiUpper(word);
}

Fit fitFor(QSize picture, QSize frame)
{
    return picture.width() <= frame.width() && picture.height() <= frame.height() ? Fit::Centred
                                                                                  : Fit::Stretched;
}

} // namespace Rules
