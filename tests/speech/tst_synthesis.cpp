#include "fixtures/speech/espeak.h"

#include <QTest>

using namespace SpeechFixture;

namespace {

// espeak-ng's words a minute when nobody sets them.
constexpr int kEspeakNgRate = 175;

} // namespace

class TestSynthesis : public QObject
{
    Q_OBJECT

private slots:
    // What the board says: a word or a praise lasts as a word does and is heard.
    void plausibleSpeech_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("voice");
        QTest::newRow("a word") << "gatto" << "it";
        QTest::newRow("a longer word") << "ciliegie" << "it";
        QTest::newRow("an accented word") << "perché" << "it";
        QTest::newRow("the Italian praise") << "Ben fatto!" << "it";
        QTest::newRow("an English word") << "cat" << "en";
        QTest::newRow("the English praise") << "Well done!" << "en";
    }
    void plausibleSpeech()
    {
        QUIRAVO_NEED_ESPEAK();
        QFETCH(QString, text);
        QFETCH(QString, voice);
        QString why;
        const std::vector<short> samples = Synthesis::samples(text, voice, &why);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const double seconds = double(samples.size()) / Synthesis::sampleRate();
        QVERIFY2(seconds >= 0.2 && seconds <= 2.0, qPrintable(QString::number(seconds)));
        QVERIFY2(rms(samples) > 500, qPrintable(QString::number(rms(samples))));
    }

    // Words and praise come at the pace young children follow, slower than
    // espeak-ng's own by about 175 / 140 = 1.25.
    void spokenSlowerThanEspeakNgsOwnRate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("voice");
        QTest::newRow("a word") << "gatto" << "it";
        QTest::newRow("the Italian praise") << "Ben fatto!" << "it";
        QTest::newRow("the English praise") << "Well done!" << "en";
    }
    void spokenSlowerThanEspeakNgsOwnRate()
    {
        QUIRAVO_NEED_ESPEAK();
        QFETCH(QString, text);
        QFETCH(QString, voice);
        QString why;
        const size_t own = Synthesis::samples(text, voice, &why, kEspeakNgRate).size();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const size_t ours = Synthesis::samples(text, voice, &why).size();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(own > 0);
        const double ratio = double(ours) / double(own);
        QVERIFY2(ratio > 1.12 && ratio < 1.4,
                 qPrintable(QStringLiteral("%1 samples against %2 at %3 words a minute")
                                .arg(ours).arg(own).arg(kEspeakNgRate)));
    }

    // The pace is set only when it changes, so a change of voice must not
    // bring back espeak-ng's own.
    void theRateOutlastsAChangeOfVoice()
    {
        QUIRAVO_NEED_ESPEAK();
        const size_t own = Synthesis::samples(QStringLiteral("gatto"), QStringLiteral("it"), nullptr, kEspeakNgRate).size();
        QVERIFY(!Synthesis::samples(QStringLiteral("Well done!"), QStringLiteral("en")).empty());
        const size_t ours = Synthesis::samples(QStringLiteral("gatto"), QStringLiteral("it")).size();
        QVERIFY2(double(ours) > 1.12 * double(own), qPrintable(QStringLiteral("%1 against %2 samples").arg(ours).arg(own)));
    }

    // The accent reaches the engine: the stressed last vowel is held longer.
    void accentIsSpoken()
    {
        QUIRAVO_NEED_ESPEAK();
        const size_t accented = Synthesis::samples(QStringLiteral("perché"), QStringLiteral("it")).size();
        const size_t plain = Synthesis::samples(QStringLiteral("perche"), QStringLiteral("it")).size();
        QVERIFY2(accented > plain && !sameLength(accented, plain),
                 qPrintable(QStringLiteral("%1 against %2 samples").arg(accented).arg(plain)));
    }

    // A name that is no voice never reaches espeak-ng, which would overflow
    // a buffer on a long variant or read a path as a voice file.
    void unknownVoiceFailsAndTheEngineGoesOn_data()
    {
        QTest::addColumn<QString>("voice");
        QTest::newRow("a voice espeak-ng lacks") << "zz-nowhere";
        QTest::newRow("a variant longer than espeak-ng's buffers") << "a+" + QString(37, u'b');
        QTest::newRow("a path") << "../../etc/passwd";
        QTest::newRow("a device") << "../../../../dev/zero";
    }
    void unknownVoiceFailsAndTheEngineGoesOn()
    {
        QUIRAVO_NEED_ESPEAK();
        QFETCH(QString, voice);
        QString why;
        QVERIFY(Synthesis::samples(QStringLiteral("gatto"), voice, &why).empty());
        QVERIFY2(why.contains(voice), qPrintable(why));
        QVERIFY(!Synthesis::samples(QStringLiteral("gatto"), QStringLiteral("it"), &why).empty());
        QVERIFY(why.isEmpty());
    }

    // A sink that has heard enough ends the synthesis, and that is no failure.
    void sinkStopsTheSynthesis()
    {
        QUIRAVO_NEED_ESPEAK();
        const size_t whole = Synthesis::samples(QStringLiteral("ciliegie"), QStringLiteral("it")).size();
        size_t heard = 0;
        int calls = 0;
        QString why;
        QVERIFY(Synthesis::speak(QStringLiteral("ciliegie"), QStringLiteral("it"),
                                 [&](const short *, int count) { heard += size_t(count); return ++calls < 2; },
                                 &why));
        QCOMPARE(calls, 2);
        QVERIFY(heard < whole / 2);
        QVERIFY(sameLength(Synthesis::samples(QStringLiteral("ciliegie"), QStringLiteral("it")).size(), whole));
    }
};

QTEST_GUILESS_MAIN(TestSynthesis)
#include "tst_synthesis.moc"
