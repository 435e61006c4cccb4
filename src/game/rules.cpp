#include "game/rules.h"

#include "base/text.h"

namespace Rules {

QString withCase(const QString &text, bool capitals)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = out[i].unicode();
        const bool small = c >= u'a' && c <= u'z';
        const bool capital = c >= u'A' && c <= u'Z';
        if ((!small && !capital) || small == !capitals)
            continue;
        // A base letter carrying marks is an accented letter, not an ASCII one.
        if (i + 1 < out.size() && out[i + 1].isMark())
            continue;
        out[i] = QChar(capitals ? c - u'a' + u'A' : c - u'A' + u'a');
    }
    return out;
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
