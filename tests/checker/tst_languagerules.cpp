// Which beginnings teach their syllable, by the language of the vocabulary:
// one row per rule, read off the row's name.
#include "catalogue/picturename.h"
#include "checker/languagerules.h"

#include <QTest>

// A picture's name is split by Derive into syllable and tail, and the rules of the voice judge the
// two together: beginningProblem gives no value for a beginning that teaches, else a message. The
// tail matters because the letter after the cut often decides.
class TestLanguageRules : public QObject
{
    Q_OBJECT

private slots:
    void beginnings_data()
    {
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("problem"); // empty: none
        const auto row = [](const char *rule, const char *voice, const char *picture, const char *problem) {
            QTest::newRow(rule) << QString::fromUtf8(voice) << QString::fromUtf8(picture) << QString::fromUtf8(problem);
        };
        // Parts of the messages, not whole ones: the test looks for them inside what is said, so
        // the text around them may change but these words may not.
        const char *vowelFirst = "starts with a vowel";
        const char *twoConsonants = "is two consonants";
        const char *silent = "is not sounded on its own";
        const char *glides = "may glide into";
        const char *nasal = "is nasal";

        row("it: a consonant and a vowel teach (GA-TTO)", "it", "gatto.jpg", "");
        row("it: a vowel first warns (AE-REO)", "it", "aereo.jpg", vowelFirst);
        row("it: CH is two consonants", "it", "chiave.jpg", twoConsonants);
        row("it: SC is two consonants", "it", "scala.jpg", twoConsonants);
        // A digit is neither vowel nor consonant, so this needs a message of its own instead of
        // the one for two consonants.
        row("it: a digit first is neither", "it", "3d.jpg", "is not a consonant followed by a vowel");
        // The syllable is ci in ciotola and cinque alike; the tail decides. otola starts with a
        // vowel and leaves the i silent, nque starts with a consonant and brings no warning.
        row("it: CI before a vowel is silent (CI-OTOLA)", "it", "ciotola.jpg", silent);
        row("it: GI before a vowel is silent (GI-ACCA)", "it", "giacca.jpg", silent);
        row("it: QU before a vowel is silent (QU-ADRO)", "it", "quadro.jpg", silent);
        row("it: CI before a consonant is sounded (CI-NQUE)", "it", "cinque.jpg", "");
        row("it: an i after the consonant may glide (PIE-DE)", "it", "piede.jpg", glides);
        row("it: a u after the consonant may glide (CUO-RE)", "it", "cuore.jpg", glides);
        // Unlike QU before a vowel, GU is reported here as a glide: compare qu-adro with gu-anto.
        row("it: GU before a vowel glides (GUA-NTO)", "it", "guanto.jpg", glides);
        row("it: an accented vowel is a vowel (CI-TTA)", "it", "citt\xc3\xa0.jpg", "");
        row("it: an accented vowel first warns", "it", "\xc3\xa8lica.jpg", vowelFirst);

        row("es: a consonant and a vowel teach (GA-TO)", "es", "gato.jpg", "");
        row("es: CH is two consonants", "es", "chocolate.jpg", twoConsonants);
        row("es: LL is two consonants", "es", "llave.jpg", twoConsonants);
        row("es: RR is two consonants", "es", "rr\xc3\xa1pido.jpg", twoConsonants);
        row("es: QU before E is silent (QUE-SO)", "es", "queso.jpg", silent);
        row("es: QU before I is silent (QUI-LLA)", "es", "quilla.jpg", silent);
        row("es: GU before E is silent (GUE-RRA)", "es", "guerra.jpg", silent);
        row("es: GU before I is silent (GUI-TARRA)", "es", "guitarra.jpg", silent);
        // The vowel after GU chooses the message: e in guerra and i in guitarra make it silent, a
        // in guante makes it glide.
        row("es: GU before A glides (GUA-NTE)", "es", "guante.jpg", glides);
        row("es: an i after the consonant glides (PIE-DRA)", "es", "piedra.jpg", glides);
        row("es: a u after the consonant glides (CUE-VA)", "es", "cueva.jpg", glides);
        row("es: CI before a vowel glides like any i (CIE-LO)", "es", "cielo.jpg", glides);
        // An accent on the i lifts the glide warning, although the tail starts with a vowel. The
        // literal is split because the a would be read as another hex digit of the escape.
        row("es: an acute i is sounded apart (D\xc3\x8d-A)", "es", "d\xc3\xad""a.jpg", "");
        row("es: an accented vowel is a vowel (CA-F\xc3\x89)", "es", "caf\xc3\xa9.jpg", "");
        row("es: an accented vowel first warns (\xc3\x81R-BOL)", "es", "\xc3\xa1rbol.jpg", vowelFirst);
        row("es: an accented vowel after the consonant is a vowel (P\xc3\x81-JARO)", "es", "p\xc3\xa1jaro.jpg", "");
        row("es: \xc3\x91 is a consonant", "es", "\xc3\xb1u.jpg", "");

        row("pt-br: CH is two consonants", "pt-br", "chave.jpg", twoConsonants);
        row("pt-br: LH is two consonants", "pt-br", "lhama.jpg", twoConsonants);
        row("pt-br: NH is two consonants", "pt-br", "nhoque.jpg", twoConsonants);
        row("pt-br: QU before E is silent (QUE-IJO)", "pt-br", "queijo.jpg", silent);
        row("pt-br: QU before A is not sounded alone (QUA-DRO)", "pt-br", "quadro.jpg", silent);
        row("pt-br: GU before E is silent (GUE-RRA)", "pt-br", "guerra.jpg", silent);
        row("pt-br: accented vowels are fine (CA-F\xc3\x89)", "pt-br", "caf\xc3\xa9.jpg", "");
        row("pt-br: accented vowels are fine (P\xc3\x81-SSARO)", "pt-br", "p\xc3\xa1ssaro.jpg", "");
        row("pt-br: an i after the consonant glides (PIA-DA)", "pt-br", "piada.jpg", glides);
        row("pt-br: CI before a consonant is sounded (CI-DADE)", "pt-br", "cidade.jpg", "");
        row("pt-br: \xc3\x87 is a consonant", "pt-br", "\xc3\xa7""apato.jpg", "");
        // Nasality is read from the tail: ca leaves nguru, an n before a consonant. In camelo and
        // janela a vowel follows the m or n, and no warning is due.
        row("pt-br: a vowel before N and a consonant is nasal (CAN-GURU)", "pt-br", "canguru.jpg", nasal);
        row("pt-br: a vowel before M and a consonant is nasal (POM-BA)", "pt-br", "pomba.jpg", nasal);
        row("pt-br: an accented vowel before N is nasal too (L\xc3\x8dN-GUA)", "pt-br", "l\xc3\xadngua.jpg", nasal);
        // The tail is just m; the end of the word counts like a consonant.
        row("pt-br: a vowel before M at the end is nasal (SOM)", "pt-br", "som.jpg", nasal);
        // The tilde sits in the syllable itself, so the vowel in the tail does not lift the
        // warning.
        row("pt-br: a tilde is nasal (M\xc3\x83-E)", "pt-br", "m\xc3\xa3""e.jpg", nasal);
        // nh is one sound, so the h does not count as the consonant that makes the vowel before it
        // nasal.
        row("pt-br: a vowel before NH is open (MI-NHOCA)", "pt-br", "minhoca.jpg", "");
        row("pt-br: a vowel before M and a vowel is open (CA-MELO)", "pt-br", "camelo.jpg", "");
        row("pt-br: a vowel before N and a vowel is open (JA-NELA)", "pt-br", "janela.jpg", "");
        row("pt-br: a vowel before another consonant is open (PA-STEL)", "pt-br", "pastel.jpg", "");
        // The same ca and n before a consonant as in canguru: the nasal rule does not reach
        // Spanish or Italian.
        row("es: a vowel before N and a consonant is no warning (CA-NGREJO)", "es", "cangrejo.jpg", "");
        row("it: a vowel before N and a consonant is no warning (PA-NDA)", "it", "panda.jpg", "");

        row("es-419: CE with seseo teaches (CE-BRA)", "es-419", "cebra.jpg", "");
        row("es-419: CI with seseo teaches (CI-SNE)", "es-419", "cisne.jpg", "");
        row("es-419: ZA with seseo teaches (ZA-PATO)", "es-419", "zapato.jpg", "");
        row("es-419: Spanish QU before E is silent (QUE-SO)", "es-419", "queso.jpg", silent);
        row("es-419: an i after the consonant glides (PIE-DRA)", "es-419", "piedra.jpg", glides);
        row("es-419: an acute i is sounded apart (D\xc3\x8d-A)", "es-419", "d\xc3\xad""a.jpg", "");
        // Shows that es-419 gets the Spanish rules: Italian's would call this i silent, as the
        // last row does for the same picture.
        row("es-419: CI before a vowel is no Italian silent I (CIE-LO)", "es-419", "cielo.jpg", glides);

        row("an unknown voice keeps Italian's rules (CI-OTOLA)", "en", "ciotola.jpg", silent);
        row("an unknown voice keeps Italian's rules (CIE-LO)", "fr", "cielo.jpg", silent);
    }
    void beginnings()
    {
        QFETCH(QString, voice);
        QFETCH(QString, picture);
        QFETCH(QString, problem);
        const auto said = LanguageRules::forVoice(voice).beginningProblem(Derive::syllable(picture), Derive::tail(picture));
        // An empty problem demands that said holds nothing, any other that it holds a message with
        // those words. The test for a value comes first, so contains is not reached without one.
        if (problem.isEmpty())
            QVERIFY2(!said, qPrintable(said.value_or(QString())));
        else
            QVERIFY2(said && said->contains(problem), qPrintable(said.value_or(QStringLiteral("nothing said"))));
    }

};

QTEST_GUILESS_MAIN(TestLanguageRules)
#include "tst_languagerules.moc"
