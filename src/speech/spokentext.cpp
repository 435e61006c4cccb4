/*
 * Lowercases first, so the letter tests need to know only small letters; text that is not a
 * consonant plus E or O in Portuguese leaves changed in case alone.
 */
#include "speech/spokentext.h"

namespace {

bool isPortuguese(const QString &voice)
{
    // Drops what follows a plus sign: "pt-BR+f2" gives "pt-br".
    const QString language = voice.section(u'+', 0, 0).toLower();
    return language == u"pt" || language.startsWith(u"pt-");
}

bool isConsonant(QChar c)
{
    return c >= u'a' && c <= u'z' && !QStringLiteral("aeiou").contains(c);
}

} // namespace

QString SpokenText::of(const QString &shown, const QString &voice)
{
    QString text = shown.toLower();
    if (isPortuguese(voice) && text.size() == 2 && isConsonant(text[0])) {
        if (text[1] == u'e')
            text[1] = QChar(u'ê');
        else if (text[1] == u'o')
            text[1] = QChar(u'ô');
    }
    return text;
}
