// The praise after the tenth word as espeak-ng itself says it, through the
// board: a suite of its own, since espeak-ng is loaded once a process and
// tst_speaking loads it without its voice data.
#include "fixtures/app/board.h"
#include "fixtures/app/windowsuite.h"
#include "fixtures/base/files.h"
#include "fixtures/speech/espeak.h"
#include "language/language.h"
#include "speech/chime.h"
#include "speech/espeakspeaker.h"

#include <QFile>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

using namespace PlayFixture;
using namespace SpeechFixture;

namespace {

// Counts what the speaker hands the device since its last flush: what the
// last say() was heard as.
struct Heard
{
    std::mutex mutex;
    std::vector<short> samples;
    std::atomic_int rate = 0;
    size_t count()
    {
        std::lock_guard l(mutex);
        return samples.size();
    }
    // The last samples heard are these.
    bool endsWith(const std::vector<short> &tail)
    {
        std::lock_guard l(mutex);
        return samples.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), samples.rbegin());
    }
};

class CountingOutput : public AudioOutput
{
public:
    explicit CountingOutput(std::shared_ptr<Heard> heard) : m_heard(std::move(heard)) {}
    bool open(int rate, QString *) override
    {
        std::lock_guard l(m_heard->mutex);
        m_heard->rate = rate;
        return true;
    }
    bool write(const short *samples, int count) override
    {
        std::lock_guard l(m_heard->mutex);
        m_heard->samples.insert(m_heard->samples.end(), samples, samples + count);
        return true;
    }
    void flush() override
    {
        std::lock_guard l(m_heard->mutex);
        m_heard->samples.clear();
    }

private:
    std::shared_ptr<Heard> m_heard;
};

QStringList g_warnings;
std::mutex g_warningsMutex;

void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    std::lock_guard l(g_warningsMutex);
    if (type == QtWarningMsg && text.startsWith(QLatin1String("Quiravo ")))
        g_warnings << text;
}

} // namespace

class TestHeardPraise : public PlayFixture::WindowSuite
{
    Q_OBJECT

private slots:
    // A language file's voice that espeak-ng lacks, not installed or an
    // MBROLA voice without its data, says the praise in the words' voice,
    // with one line on why, as a voice that is no voice name does; one it
    // has says it in that voice. ("Excellent" is a seventh longer in Italian
    // than in English, so the length of what is heard tells the voice.)
    void praiseInTheVoiceThatCanSayIt_data()
    {
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QString>("heardIn");
        QTest::addColumn<QString>("warning");
        QTest::newRow("installed") << "en" << "en" << "";
        QTest::newRow("not installed") << "xx-zz" << "it" << "Quiravo keeps the voice of its words: espeak-ng has no "
                                                             "voice \"xx-zz\"";
        QTest::newRow("MBROLA without its data") << "mb-en1" << "it" << "Quiravo keeps the voice of its words: "
                                                                        "espeak-ng has no voice \"mb-en1\"";
        QTest::newRow("no voice name") << "../en" << "it" << "ours.lng names no voice (\"../en\")";
    }
    void praiseInTheVoiceThatCanSayIt()
    {
        QUIRAVO_NEED_ESPEAK();
        QFETCH(QString, voice);
        QFETCH(QString, heardIn);
        QFETCH(QString, warning);
        if (voice.startsWith(QLatin1String("mb-")) && QFile::exists(QStringLiteral("/usr/share/mbrola/en1")))
            QSKIP("the MBROLA voice en1 is installed");
        const size_t expected = Synthesis::samples(QStringLiteral("gatto"), QStringLiteral("it")).size() +
                                Synthesis::samples(QStringLiteral("Excellent"), heardIn).size();
        Fixture::ProgramFolder folder;
        folder.picture("gatto.jpg");
        folder.file("ours.lng", "[Speech]\r\nPraise=Excellent\r\nVoice=" + voice.toUtf8() + "\r\n");
        auto heard = std::make_shared<Heard>();
        EspeakSpeaker::Options options;
        options.audio = [heard] { return std::make_unique<CountingOutput>(heard); };
        g_warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
        {
            Services services = standardServices();
            auto speaker = std::make_unique<EspeakSpeaker>(options);
            EspeakSpeaker &speaks = *speaker;
            services.speaker = std::move(speaker);
            TPrincipale w(std::move(services), FilePath::fromText(folder.path()));
            w.Language1->LanguageFile = folder.at("ours.lng");
            w.Panel35Click();
            for (int row = 1; row <= 10; ++row)
                w.Panel11DragDrop(row, w.tile(tileShowing(w, fittingSyllable(w, row))));
            QCOMPARE(w.game().FoundCount(), 10);
            // The chime comes after the words under way: once it is heard,
            // nothing more of them can come. Waited for, not slept for: a
            // loaded machine may hold the speaker's thread.
            speaks.chime();
            QTRY_VERIFY_WITH_TIMEOUT(heard->rate > 0 && heard->endsWith(Chime::samples(heard->rate)), 20000);
            const size_t words = heard->count() - Chime::samples(heard->rate).size();
            QVERIFY2(sameLength(words, expected),
                     qPrintable(QStringLiteral("heard %1 samples, not about %2").arg(words).arg(expected)));
        }
        qInstallMessageHandler(previous);
        QCOMPARE(g_warnings.size(), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty())
            QVERIFY2(g_warnings.first().contains(warning), qPrintable(g_warnings.first()));
    }
};

QTEST_MAIN(TestHeardPraise)
#include "tst_heardpraise.moc"
