#include "fixtures/speech/espeak.h"

#include "base/graphemes.h"
#include "speech/spokentext.h"

#include <QDir>
#include <QHash>
#include <QTest>

// What a child hears of every tile and every word of the shipped
// vocabularies: espeak-ng's own phonemes for the text and voice the board
// hands it, whose first consonant and vowel must be those the tile shows;
// and of the shipped praise.

namespace {

// The first consonant of a tile, heard as one of `heard` before the vowels
// `before` (any vowel when empty).
struct Consonant
{
    QString letter;
    QString before;
    QStringList heard;
};

// What each letter of a tile may sound as in one language: its own sounds,
// and the shades espeak-ng gives them that a speaker still hears as that
// letter (an unstressed Italian u as ʊ, Spanish b and v alike as b or β),
// never the sound of another letter (a Brazilian E as i, an O as u).
struct Language
{
    QString voice;
    QList<Consonant> consonants;
    // By the vowel as the tile shows it, or without its accent.
    QHash<QString, QStringList> vowels;
};

QList<Consonant> sharedConsonants(const QStringList &letters)
{
    QList<Consonant> out;
    for (const QString &l : letters)
        out << Consonant{l, {}, {l}};
    return out;
}

const QList<Language> &languages()
{
    auto spanish = [](const QString &voice, const QString &softCZ) {
        return Language{voice,
                        sharedConsonants({QStringLiteral("f"), QStringLiteral("k"), QStringLiteral("l"),
                                          QStringLiteral("m"), QStringLiteral("n"), QStringLiteral("p"),
                                          QStringLiteral("r"), QStringLiteral("s"), QStringLiteral("t")})
                            + QList<Consonant>{{QStringLiteral("b"), {}, {QStringLiteral("b"), QStringLiteral("β")}},
                                               {QStringLiteral("v"), {}, {QStringLiteral("b"), QStringLiteral("β")}},
                                               {QStringLiteral("d"), {}, {QStringLiteral("d"), QStringLiteral("ð")}},
                                               {QStringLiteral("c"), QStringLiteral("ei"), {softCZ}},
                                               {QStringLiteral("c"), QStringLiteral("aou"), {QStringLiteral("k")}},
                                               {QStringLiteral("z"), {}, {softCZ}},
                                               {QStringLiteral("g"), QStringLiteral("ei"), {QStringLiteral("x")}},
                                               {QStringLiteral("g"), QStringLiteral("aou"), {QStringLiteral("ɡ"), QStringLiteral("ɣ")}},
                                               {QStringLiteral("j"), {}, {QStringLiteral("x")}},
                                               {QStringLiteral("ñ"), {}, {QStringLiteral("ɲ")}}},
                        {{QStringLiteral("a"), {QStringLiteral("a")}},
                         {QStringLiteral("e"), {QStringLiteral("e"), QStringLiteral("ɛ")}},
                         {QStringLiteral("i"), {QStringLiteral("i")}},
                         {QStringLiteral("o"), {QStringLiteral("o")}},
                         {QStringLiteral("u"), {QStringLiteral("u")}}}};
    };
    static const QList<Language> table{
        {QStringLiteral("it"),
         sharedConsonants({QStringLiteral("b"), QStringLiteral("d"), QStringLiteral("f"), QStringLiteral("l"),
                           QStringLiteral("m"), QStringLiteral("n"), QStringLiteral("p"), QStringLiteral("t"),
                           QStringLiteral("v")})
             + QList<Consonant>{{QStringLiteral("c"), QStringLiteral("ei"), {QStringLiteral("tʃ")}},
                                {QStringLiteral("c"), QStringLiteral("aou"), {QStringLiteral("k")}},
                                {QStringLiteral("g"), QStringLiteral("ei"), {QStringLiteral("dʒ")}},
                                {QStringLiteral("g"), QStringLiteral("aou"), {QStringLiteral("ɡ")}},
                                {QStringLiteral("r"), {}, {QStringLiteral("r"), QStringLiteral("ɾ")}},
                                {QStringLiteral("s"), {}, {QStringLiteral("s"), QStringLiteral("z")}},
                                {QStringLiteral("z"), {}, {QStringLiteral("dz"), QStringLiteral("ts")}}},
         {{QStringLiteral("a"), {QStringLiteral("a")}},
          {QStringLiteral("e"), {QStringLiteral("e"), QStringLiteral("ɛ")}},
          {QStringLiteral("i"), {QStringLiteral("i"), QStringLiteral("ɪ")}},
          {QStringLiteral("o"), {QStringLiteral("o"), QStringLiteral("ɔ")}},
          {QStringLiteral("u"), {QStringLiteral("u"), QStringLiteral("ʊ")}}}},
        spanish(QStringLiteral("es"), QStringLiteral("θ")),
        spanish(QStringLiteral("es-419"), QStringLiteral("s")),
        {QStringLiteral("pt-br"),
         sharedConsonants({QStringLiteral("b"), QStringLiteral("f"), QStringLiteral("l"), QStringLiteral("m"),
                           QStringLiteral("n"), QStringLiteral("p"), QStringLiteral("s"), QStringLiteral("v"),
                           QStringLiteral("z")})
             + QList<Consonant>{{QStringLiteral("c"), QStringLiteral("ei"), {QStringLiteral("s")}},
                                {QStringLiteral("c"), QStringLiteral("aou"), {QStringLiteral("k")}},
                                {QStringLiteral("g"), QStringLiteral("ei"), {QStringLiteral("ʒ")}},
                                {QStringLiteral("g"), QStringLiteral("aou"), {QStringLiteral("ɡ")}},
                                {QStringLiteral("d"), QStringLiteral("i"), {QStringLiteral("dʒ")}},
                                {QStringLiteral("d"), QStringLiteral("aeou"), {QStringLiteral("d")}},
                                {QStringLiteral("t"), QStringLiteral("i"), {QStringLiteral("tʃ")}},
                                {QStringLiteral("t"), QStringLiteral("aeou"), {QStringLiteral("t")}},
                                {QStringLiteral("j"), {}, {QStringLiteral("ʒ")}},
                                {QStringLiteral("r"), {}, {QStringLiteral("x"), QStringLiteral("h")}}},
         // An A before a nasal is nasal or closed (CA-MA), as Brazil says it.
         {{QStringLiteral("a"), {QStringLiteral("a"), QStringLiteral("æ"), QStringLiteral("ɐ"), QStringLiteral("ɐ̃")}},
          {QStringLiteral("e"), {QStringLiteral("e"), QStringLiteral("ɛ")}},
          {QStringLiteral("é"), {QStringLiteral("ɛ")}},
          {QStringLiteral("ê"), {QStringLiteral("e")}},
          {QStringLiteral("i"), {QStringLiteral("i")}},
          {QStringLiteral("o"), {QStringLiteral("o"), QStringLiteral("ɔ")}},
          {QStringLiteral("ó"), {QStringLiteral("ɔ")}},
          {QStringLiteral("ô"), {QStringLiteral("o")}},
          {QStringLiteral("u"), {QStringLiteral("u")}}}},
    };
    return table;
}

const Language *languageOf(const QString &voice)
{
    for (const Language &l : languages())
        if (l.voice == voice)
            return &l;
    return nullptr;
}

QString withoutAccent(const QString &letter)
{
    QString out;
    for (QChar c : letter.normalized(QString::NormalizationForm_D))
        if (!c.isMark())
            out += c;
    return out.normalized(QString::NormalizationForm_C);
}

// The phonemes of the first word, without stress and length marks.
QStringList firstPhonemes(const QString &phonemes)
{
    QStringList out;
    for (QString p : phonemes.section(u' ', 0, 0).split(Synthesis::kPhonemeSeparator, Qt::SkipEmptyParts)) {
        p.remove(u'ˈ').remove(u'ˌ').remove(u'ː');
        if (!p.isEmpty())
            out << p;
    }
    return out;
}

// A vowel heard as `allowed` or as a diphthong starting with it (BA-LDE, aʊ).
bool heardAs(const QString &vowel, const QStringList &allowed)
{
    for (const QString &a : allowed)
        if (vowel == a || (vowel.startsWith(a) && QStringLiteral("ʊɪ").contains(vowel.mid(a.size()))))
            return true;
    return false;
}

// Why `text`, whose tile is `tile`, is not heard as the tile shows it; "" when it is.
QString mismatch(const Language &language, const QString &tile, const QString &text)
{
    const QString consonant = Graphemes::copy(tile, 1, 1).toLower();
    const QString vowel = Graphemes::copy(tile, 2, 1).toLower().normalized(QString::NormalizationForm_C);
    const QString bareVowel = withoutAccent(vowel);
    QString why;
    const QString phonemes = Synthesis::phonemes(SpokenText::of(text, language.voice), language.voice, &why);
    if (!why.isEmpty())
        return why;
    const QStringList heard = firstPhonemes(phonemes);
    QStringList consonants;
    for (const Consonant &c : language.consonants)
        if (c.letter == consonant && (c.before.isEmpty() || c.before.contains(bareVowel)))
            consonants = c.heard;
    const QStringList vowels = language.vowels.value(vowel, language.vowels.value(bareVowel));
    if (consonants.isEmpty() || vowels.isEmpty())
        return QStringLiteral("no sounds are known for the tile %1").arg(tile);
    if (heard.size() >= 2 && consonants.contains(heard[0]) && heardAs(heard[1], vowels))
        return {};
    return QStringLiteral("%1 (%2) is heard as [%3], not as %4 then %5")
        .arg(text, tile, phonemes, consonants.join(u'/'), vowels.join(u'/'));
}

QDir data()
{
    return QDir(QStringLiteral(QUIRAVO_DATA));
}

QStringList wordsIn(const QString &folder)
{
    QStringList out;
    const QDir dir(data().filePath(folder));
    for (const QString &name : dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        out << name.left(name.size() - 4).normalized(QString::NormalizationForm_C);
    return out;
}

// Every shipped folder of pictures and the voices its words may be said in.
const QList<std::pair<QString, QStringList>> kVocabularies{
    {QStringLiteral("immagini"), {QStringLiteral("it")}},
    {QStringLiteral("pacchetti/español"), {QStringLiteral("es"), QStringLiteral("es-419")}},
    {QStringLiteral("pacchetti/português"), {QStringLiteral("pt-br")}},
};

} // namespace

class TestHeardSyllables : public QObject
{
    Q_OBJECT

private slots:
    void everyTileAndWordStartsAsItsTileShows_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("voice");
        for (const auto &[folder, voices] : kVocabularies)
            for (const QString &voice : voices)
                QTest::addRow("%s in %s", qPrintable(folder), qPrintable(voice)) << folder << voice;
    }
    void everyTileAndWordStartsAsItsTileShows()
    {
        QUIRAVO_NEED_ESPEAK();
        QFETCH(QString, folder);
        QFETCH(QString, voice);
        const Language *language = languageOf(voice);
        QVERIFY(language);
        QVERIFY2(Synthesis::hasVoice(voice), qPrintable(voice));
        const QStringList all = wordsIn(folder);
        QVERIFY(all.size() > 100);
        QStringList wrong;
        int wrongWords = 0;
        for (const QString &word : all) {
            const QString tile = Graphemes::copy(word, 1, 2);
            bool heardWrong = false;
            // In capitals too: the board says what the a --> A box shows.
            for (const QString &said : {tile, tile.toUpper(), word})
                if (const QString why = mismatch(*language, tile, said); !why.isEmpty()) {
                    wrong << why;
                    heardWrong = true;
                }
            wrongWords += heardWrong;
        }
        wrong.removeDuplicates();
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 words start with a sound their tile does not show:\n")
                                                 .arg(wrongWords).arg(all.size())
                                              + wrong.join(u'\n')));
    }

    // The praise after the tenth word of each shipped language file, in its
    // voice, as a speaker of the language says it (the Brazilian "Muito
    // bem!" was heard as mwˈiŋtʊ, stressed on its i).
    void theShippedPraiseIsSaidRight()
    {
        QUIRAVO_NEED_ESPEAK();
        const QHash<QString, QString> heard{
            {QStringLiteral("deutsch.lng"), QStringLiteral("ɡ_ˈuː_t ɡ_ə_m_ˈa_x_t")},
            {QStringLiteral("english.lng"), QStringLiteral("w_ˈɛ_l d_ˈʌ_n")},
            {QStringLiteral("español.lng"), QStringLiteral("m_ˈu_j β_j_ˈe_n")},
            {QStringLiteral("français.lng"), QStringLiteral("b_ʁ_a_v_ˈo")},
            {QStringLiteral("italiano.lng"), QStringLiteral("b_ˈɛ_n f_ˈa_tː_o")},
            {QStringLiteral("português.lng"), QStringLiteral("p_ˌa_ɾ_a_b_ˈeɪ_ŋ_s")},
        };
        const QStringList files = data().entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name);
        QCOMPARE(files.size(), heard.size());
        for (const QString &name : files) {
            QFile file(data().filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QString voice;
            QString praise;
            for (const QString &line : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"))) {
                if (line.startsWith(QStringLiteral("Voice=")))
                    voice = line.mid(6);
                else if (line.startsWith(QStringLiteral("Praise=")))
                    praise = line.mid(7);
            }
            QVERIFY2(heard.contains(name), qPrintable(name));
            QCOMPARE(Synthesis::phonemes(praise, voice), heard.value(name));
        }
    }

    // A new pack, or a voice named for one, is heard here too.
    void everyShippedVocabularyIsHeard()
    {
        QStringList folders{QStringLiteral("immagini")};
        const QDir packs(data().filePath(QStringLiteral("pacchetti")));
        for (const QString &pack : packs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            if (!wordsIn(QStringLiteral("pacchetti/") + pack).isEmpty())
                folders << QStringLiteral("pacchetti/") + pack;
        for (const QString &folder : folders) {
            const auto listed = std::find_if(kVocabularies.begin(), kVocabularies.end(),
                                             [&](const auto &v) { return v.first == folder; });
            QVERIFY2(listed != kVocabularies.end(), qPrintable(folder));
            QFile voiceFile(data().filePath(folder + QStringLiteral("/lingua.txt")));
            const QString named = voiceFile.open(QIODevice::ReadOnly)
                                      ? QString::fromUtf8(voiceFile.readLine()).trimmed()
                                      : QStringLiteral("it");
            QVERIFY2(listed->second.contains(named), qPrintable(folder + QStringLiteral(": ") + named));
        }
    }
};

QTEST_GUILESS_MAIN(TestHeardSyllables)
#include "tst_heardsyllables.moc"
