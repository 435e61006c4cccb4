/*
 * Judges whether the first two characters of a word work as a syllable to teach in a given
 * language. Each language is a row of a constant table, picked by voice name, and letters are
 * mostly compared in a small, unaccented form; the original letter matters only for an acute or a
 * tilde. The checks run from shape to nasal, silent and gliding vowel, and the first that applies
 * gives the sentence returned.
 */
#include "checker/languagerules.h"

#include "base/graphemes.h"

namespace Letters {

// Decomposing splits an accented letter into its base and marks, so É gives e and Ñ gives n. What
// does not come down to exactly one UTF-16 unit, an empty string included, gives an empty string,
// so callers test for that before taking b[0].
QString bare(const QString &character)
{
    QString out;
    for (QChar c : character.normalized(QString::NormalizationForm_D))
        if (!c.isMark())
            out += c;
    out = out.toLower();
    return out.size() == 1 ? out : QString();
}

bool isVowel(const QString &character)
{
    const QString b = bare(character);
    return !b.isEmpty() && QStringLiteral("aeiou").contains(b[0]);
}

// Ñ and Ç count through their bare n and c, and y is a consonant here. A digit is neither vowel
// nor consonant, so the two tests are not opposites.
bool isConsonant(const QString &character)
{
    const QString b = bare(character);
    return !b.isEmpty() && b[0] >= u'a' && b[0] <= u'z' && !isVowel(b);
}

} // namespace Letters

namespace {

// Small and bare, because it is matched against what bare() returns.
const QString kAllVowels = QStringLiteral("aeiou");

bool hasMark(const QString &character, char16_t mark)
{
    return character.normalized(QString::NormalizationForm_D).contains(QChar(mark));
}

bool hasAcute(const QString &character)
{
    return hasMark(character, 0x0301);
}

QString quoted(const QString &s)
{
    return u'"' + s + u'"';
}

} // namespace

const QList<LanguageRules> &LanguageRules::table()
{
    // Italian first: it is the rule of a vocabulary that names no language.
    static const QList<LanguageRules> rules{
        {.voice = QStringLiteral("it"),
         .name = QStringLiteral("Italian"),
         .silent = {{QStringLiteral("ci"), kAllVowels}, {QStringLiteral("gi"), kAllVowels},
                    {QStringLiteral("qu"), kAllVowels}},
         .acuteSoundedApart = false,
         .beginningExamples = QStringLiteral("CA-SA, GA-TTO"),
         .glideExamples = QStringLiteral("PIE-DE, CUO-RE")},
        {.voice = QStringLiteral("es"),
         .otherVoices = {QStringLiteral("es-es")},
         .name = QStringLiteral("Spanish"),
         .silent = {{QStringLiteral("qu"), QStringLiteral("ei")}, {QStringLiteral("gu"), QStringLiteral("ei")}},
         .acuteSoundedApart = true,
         .beginningExamples = QStringLiteral("CA-SA, GA-TO"),
         .glideExamples = QStringLiteral("PIE-DRA, CUE-VA")},
        // Spanish read with seseo: CE, CI and Z sound as S, a consonant and
        // a vowel still, so the same rules hold.
        {.voice = QStringLiteral("es-419"),
         .name = QStringLiteral("Latin American Spanish"),
         .silent = {{QStringLiteral("qu"), QStringLiteral("ei")}, {QStringLiteral("gu"), QStringLiteral("ei")}},
         .acuteSoundedApart = true,
         .beginningExamples = QStringLiteral("CA-SA, GA-TO"),
         .glideExamples = QStringLiteral("PIE-DRA, CUE-VA")},
        {.voice = QStringLiteral("pt-br"),
         .name = QStringLiteral("Brazilian Portuguese"),
         .silent = {{QStringLiteral("qu"), kAllVowels}, {QStringLiteral("gu"), kAllVowels}},
         .acuteSoundedApart = true,
         .nasalBeforeMN = true,
         .beginningExamples = QStringLiteral("CA-SA, GA-TO"),
         .glideExamples = QStringLiteral("PIA-DA, SUA-VE")},
    };
    return rules;
}

// The match is exact, letter case included. The reference points into the static table, so it
// stays valid while the program runs.
const LanguageRules &LanguageRules::forVoice(const QString &voice)
{
    for (const LanguageRules &rules : table())
        if (rules.voice == voice || rules.otherVoices.contains(voice))
            return rules;
    return table().first();
}

std::optional<QString> LanguageRules::beginningProblem(const QString &syllable, const QString &tail) const
{
    using namespace Letters;
    const QString first = Graphemes::copy(syllable, 1, 1);
    const QString second = Graphemes::copy(syllable, 2, 1);
    const QString next = Graphemes::copy(tail, 1, 1);
    // Past this check both letters have a bare form, which the later ones build on. ST is told as
    // two consonants, a digit in front gets the general wording.
    if (!isConsonant(first) || !isVowel(second)) {
        const QString why = isVowel(first)                             ? QStringLiteral("starts with a vowel")
                            : isConsonant(first) && isConsonant(second) ? QStringLiteral("is two consonants")
                                                                        : QStringLiteral("is not a consonant followed by a vowel");
        return QStringLiteral("the beginning %1 %2; a beginning teaches best as a consonant and a vowel (%3)")
            .arg(quoted(syllable), why, beginningExamples);
    }
    if (nasalBeforeMN) {
        // For CAN-GURU next is N and after is G, so the vowel is nasal; so it is when the word
        // ends on the M or N. BA-NHO passes by its H, and CA-MA because a vowel follows.
        const QString after = Graphemes::copy(tail, 2, 1);
        const bool closedByMN = (bare(next) == u"m" || bare(next) == u"n")
                                && (after.isEmpty() || (isConsonant(after) && bare(after) != u"h"));
        if (closedByMN || hasMark(second, 0x0303))
            return QStringLiteral("the vowel of the beginning %1 is nasal (%2): the child hears a syllable the "
                                  "tile does not show; choose a word whose first vowel is open (CA-SA, not CAN-GURU)")
                .arg(quoted(syllable), quoted(syllable + u'|' + tail));
    }
    // What is left to check needs a vowel right after the beginning; an empty tail leaves here
    // too.
    if (!isVowel(next))
        return std::nullopt;
    const QString bareSyllable = bare(first) + bare(second);
    // Tried before the glide, because the QU of QUE-SO would match both and this is the firmer
    // finding.
    for (const Silent &s : silent)
        if (s.beginning == bareSyllable && s.before.contains(bare(next)))
            return QStringLiteral("the %1 of the beginning %2 is not sounded on its own before %3 (%4 reads badly)")
                .arg(quoted(second), quoted(syllable), quoted(next), quoted(syllable + u'|' + tail));
    const QString vowel = bare(second);
    // With the flag on, as for Spanish, DÍ-A passes; in the Italian row it is off, and an accented
    // i before a vowel is still warned about.
    if ((vowel == u"i" || vowel == u"u") && !(acuteSoundedApart && hasAcute(second)))
        // Only a reader can tell PIE-DE (one syllable) from PI-A-NO (two).
        return QStringLiteral("the %1 of the beginning %2 may glide into the %3 after it (%4): the child then says "
                              "a longer syllable than the tile; keep the word only if the %1 is sounded apart, as in PI-A-NO")
            .arg(quoted(second), quoted(syllable), quoted(next), glideExamples);
    return std::nullopt;
}
