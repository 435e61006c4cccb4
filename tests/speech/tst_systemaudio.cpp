#include "speech/audiooutput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

// The system's own sound, through a sound card that plays into nothing:
// ALSA's null device, with no sound server to be found. A leak inside the
// audio library fails a sanitizer build's run here, at its exit.
class TestSystemAudio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QFile asoundrc(m_home.filePath(QStringLiteral(".asoundrc")));
        QVERIFY(asoundrc.open(QIODevice::WriteOnly));
        asoundrc.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n");
        asoundrc.close();
        QVERIFY(QDir(m_home.path()).mkdir(QStringLiteral("run")));
        // Before anything reads them: ALSA looks in HOME, PulseAudio in the runtime folder.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_home.filePath(QStringLiteral("run"))));
        qunsetenv("PULSE_SERVER");
    }

    // A word is written, then dropped at the next word, again and again,
    // as the speaker does.
    void wordsAndFlushes()
    {
        auto out = makeSystemAudioOutput();
        QString why;
        if (!out->open(22050, &why)) {
            if (why.startsWith(QStringLiteral("no audio library")))
                QSKIP(qPrintable(why));
            QFAIL(qPrintable(why));
        }
        const std::vector<short> word(2205, 1000); // a tenth of a second
        for (int i = 0; i < 5; ++i) {
            out->flush();
            QVERIFY(out->write(word.data(), int(word.size())));
        }
    }

private:
    QTemporaryDir m_home;
};

QTEST_GUILESS_MAIN(TestSystemAudio)
#include "tst_systemaudio.moc"
