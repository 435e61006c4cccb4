#include "fixtures/speech/espeak.h"
#include "speech/chime.h"
#include "speech/espeakspeaker.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <sys/wait.h>
#include <unistd.h>

using namespace SpeechFixture;

namespace {

// What the speaker's thread did to its audio output, seen from the test.
struct Device
{
    std::mutex mutex;
    std::condition_variable released;
    bool opens = true;
    bool holdWrites = false; // writes wait until the test lets them go
    int outputs = 0;         // alive, made for this device
    int writes = 0;
    int flushes = 0;
    std::vector<short> sinceFlush;
    size_t beforeLastFlush = 0;

    int writeCount() { std::lock_guard l(mutex); return writes; }
    size_t heard() { std::lock_guard l(mutex); return sinceFlush.size(); }
    int outputCount() { std::lock_guard l(mutex); return outputs; }
    void release()
    {
        { std::lock_guard l(mutex); holdWrites = false; }
        released.notify_all();
    }
};

class RecordingOutput : public AudioOutput
{
public:
    explicit RecordingOutput(std::shared_ptr<Device> device) : m_device(std::move(device))
    {
        std::lock_guard l(m_device->mutex);
        ++m_device->outputs;
    }
    ~RecordingOutput() override
    {
        std::lock_guard l(m_device->mutex);
        --m_device->outputs;
    }
    bool open(int, QString *why) override
    {
        std::lock_guard l(m_device->mutex);
        if (!m_device->opens)
            *why = QStringLiteral("no device in this test");
        return m_device->opens;
    }
    bool write(const short *samples, int count) override
    {
        std::unique_lock l(m_device->mutex);
        ++m_device->writes;
        m_device->released.wait(l, [this] { return !m_device->holdWrites; });
        m_device->sinceFlush.insert(m_device->sinceFlush.end(), samples, samples + count);
        return true;
    }
    void flush() override
    {
        std::lock_guard l(m_device->mutex);
        ++m_device->flushes;
        m_device->beforeLastFlush = m_device->sinceFlush.size();
        m_device->sinceFlush.clear();
    }

private:
    std::shared_ptr<Device> m_device;
};

EspeakSpeaker::Options onto(const std::shared_ptr<Device> &device)
{
    EspeakSpeaker::Options options;
    options.audio = [device] { return std::make_unique<RecordingOutput>(device); };
    return options;
}

QStringList g_warnings;
std::mutex g_warningsMutex;

void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg) {
        std::lock_guard l(g_warningsMutex);
        g_warnings << text;
    }
}

int warningCount()
{
    std::lock_guard l(g_warningsMutex);
    return int(g_warnings.size());
}

// What the device has heard since the last flush, once about `expected`
// came in: waited for, not slept for, since a loaded machine may hold the
// speaker's thread for a while.
size_t heardOnceSaid(Device &device, size_t expected)
{
    (void)QTest::qWaitFor([&] { return device.heard() + expected / 50 >= expected; }, 20000); // the count decides
    return device.heard();
}

// Whether thread `tid` of this process sleeps: waits on a lock, a condition
// or a join. False once it has ended.
bool sleeps(pid_t tid)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll(); // "tid (name) S ..."; the name may hold ") "
    const qsizetype state = line.lastIndexOf(") ") + 2;
    return state >= 2 && line.mid(state, 1) == "S";
}

// Whether `call`, run on a thread of its own while the device holds a write,
// returned within 20 s. A call that waits for the device is let go then, so
// that it fails the test instead of hanging it; after one that returned, the
// device is still held.
bool returnsWhileHeld(Device &device, const std::function<void()> &call)
{
    auto done = std::async(std::launch::async, call);
    const bool returned = done.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (!returned)
        device.release();
    done.wait();
    return returned;
}

// Lets the speaker go on a thread of its own and opens the device's gate only
// once that thread sleeps in the destructor: the stop has been asked before
// a held write returns, so what cuts the words short is the quitting alone.
// Returns how many outputs were still alive as the destructor returned.
int outputsAsItGoes(std::unique_ptr<EspeakSpeaker> &speaker, Device &device)
{
    std::atomic<pid_t> quitter = 0;
    int outputs = -1;
    auto gone = std::async(std::launch::async, [&] {
        quitter = gettid();
        speaker.reset();
        outputs = device.outputCount();
    });
    const auto waiting = [&] {
        return gone.wait_for(std::chrono::seconds(0)) == std::future_status::ready || (quitter && sleeps(quitter));
    };
    (void)QTest::qWaitFor(waiting, 20000); // the destructor's own wait decides
    device.release();
    gone.wait();
    return outputs;
}

// How often `samples` cross zero upwards: twice as many for a note an
// octave higher.
int upwardCrossings(const short *samples, size_t count)
{
    int crossings = 0;
    for (size_t i = 1; i < count; ++i)
        crossings += samples[i - 1] < 0 && samples[i] >= 0;
    return crossings;
}

} // namespace

class TestEspeakSpeaker : public QObject
{
    Q_OBJECT

    QtMessageHandler m_previous = nullptr;

private slots:
    void init()
    {
        g_warnings.clear();
        m_previous = qInstallMessageHandler(collectWarnings);
    }
    void cleanup() { qInstallMessageHandler(m_previous); }

    // Each utterance whole, one after the other, each in its own voice.
    void saysEveryUtteranceInOrder()
    {
        QUIRAVO_NEED_ESPEAK();
        const auto word = Synthesis::samples(QStringLiteral("gatto"), QStringLiteral("it"));
        const auto praise = Synthesis::samples(QStringLiteral("Well done!"), QStringLiteral("en"));
        auto device = std::make_shared<Device>();
        EspeakSpeaker speaker(onto(device));
        speaker.say({{QStringLiteral("gatto"), QStringLiteral("it")}, {QStringLiteral("Well done!"), QStringLiteral("en")}});
        QTRY_VERIFY(device->heard() > 0);
        QVERIFY(sameLength(heardOnceSaid(*device, word.size() + praise.size()), word.size() + praise.size()));
        QCOMPARE(g_warnings, QStringList());
    }

    // A new word while the device still takes the old one: the old one stops,
    // what the device held of it is dropped, and the new one is said whole.
    // say() itself never waits for the device.
    void aNewWordCutsTheOldOneShort()
    {
        QUIRAVO_NEED_ESPEAK();
        const QString longText = QStringLiteral("gatto cane rana topo mela sole luna casa");
        const auto whole = Synthesis::samples(longText, QStringLiteral("it"));
        const auto word = Synthesis::samples(QStringLiteral("gatto"), QStringLiteral("it"));
        auto device = std::make_shared<Device>();
        device->holdWrites = true;
        EspeakSpeaker speaker(onto(device));
        speaker.say({{longText, QStringLiteral("it")}});
        QTRY_COMPARE(device->writeCount(), 1);
        speaker.say({{QStringLiteral("gatto"), QStringLiteral("it")}});
        device->release();
        QTRY_VERIFY(device->heard() > 0);
        QVERIFY(sameLength(heardOnceSaid(*device, word.size()), word.size()));
        std::lock_guard l(device->mutex);
        QCOMPARE(device->flushes, 2); // before each request
        QVERIFY(device->beforeLastFlush < whole.size());
    }

    // Switched off while the device still takes a word: stop() returns with
    // the device held, and once it lets go nothing more is written and what
    // it held is dropped.
    void stopSilencesAtOnce()
    {
        QUIRAVO_NEED_ESPEAK();
        auto device = std::make_shared<Device>();
        device->holdWrites = true;
        const auto letGo = qScopeGuard([&device] { device->release(); });
        EspeakSpeaker speaker(onto(device));
        speaker.say({{QStringLiteral("gatto cane rana topo mela sole luna casa"), QStringLiteral("it")}});
        QTRY_COMPARE(device->writeCount(), 1);
        QVERIFY2(returnsWhileHeld(*device, [&speaker] { speaker.stop(); }), "stop() waited for the device");
        device->release();
        const auto flushes = [&device] { std::lock_guard l(device->mutex); return device->flushes; };
        QTRY_COMPARE(flushes(), 2);
        QCOMPARE(device->heard(), size_t(0));
        QCOMPARE(device->writeCount(), 1);
        // It still speaks afterwards.
        speaker.say({{QStringLiteral("gatto"), QStringLiteral("it")}});
        QTRY_VERIFY(device->heard() > 0);
    }

    // Quitting while the device takes a word: the words stop at that chunk,
    // and the thread has ended and let the device go by the time the
    // speaker is gone.
    void quittingJoinsTheThread_data()
    {
        QTest::addColumn<bool>("speaking");
        QTest::newRow("while speaking") << true;
        QTest::newRow("after the words") << false;
    }
    void quittingJoinsTheThread()
    {
        QUIRAVO_NEED_ESPEAK();
        QFETCH(bool, speaking);
        const QString text = speaking ? QStringLiteral("gatto cane rana topo mela sole luna casa")
                                      : QStringLiteral("gatto");
        const auto whole = Synthesis::samples(text, QStringLiteral("it"));
        auto device = std::make_shared<Device>();
        device->holdWrites = speaking;
        const auto letGo = qScopeGuard([&device] { device->release(); });
        auto speaker = std::make_unique<EspeakSpeaker>(onto(device));
        speaker->say({{text, QStringLiteral("it")}});
        if (speaking)
            QTRY_COMPARE(device->writeCount(), 1);
        else
            QTRY_VERIFY(sameLength(device->heard(), whole.size()));
        QCOMPARE(outputsAsItGoes(speaker, *device), 0);
        if (speaking) {
            QCOMPARE(device->writeCount(), 1);
            QVERIFY(device->beforeLastFlush < whole.size());
        }
    }

    // A sound device that never takes the samples does not keep the program
    // from ending: the speaker goes, and its thread, once the device lets
    // it, ends on its own without touching what the speaker freed.
    void quittingDoesNotWaitForAStuckDevice()
    {
        QUIRAVO_NEED_ESPEAK();
        auto device = std::make_shared<Device>();
        device->holdWrites = true;
        const auto letGo = qScopeGuard([&device] { device->release(); });
        auto speaker = std::make_unique<EspeakSpeaker>(onto(device));
        speaker->say({{QStringLiteral("gatto"), QStringLiteral("it")}});
        QTRY_COMPARE(device->writeCount(), 1);
        QVERIFY2(returnsWhileHeld(*device, [&speaker] { speaker.reset(); }),
                 "the speaker waited for a device that never reads");
        // The thread outlived its speaker: the program's end runs no static
        // destructor under it (tried in a child, which ends there).
        const pid_t child = ::fork();
        if (child == 0) {
            EspeakSpeaker::endProcess(7);
            ::_exit(99); // endProcess returned: it would have run exit()
        }
        int status = 0;
        QVERIFY(child > 0 && ::waitpid(child, &status, 0) == child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 7);
        device->release();
        QTRY_COMPARE(device->outputCount(), 0);
        QCOMPARE(device->writeCount(), 1);
    }

    // An unknown voice silences its utterance only, and is told once.
    void unknownVoiceIsToldOnce()
    {
        QUIRAVO_NEED_ESPEAK();
        const auto word = Synthesis::samples(QStringLiteral("gatto"), QStringLiteral("it"));
        auto device = std::make_shared<Device>();
        EspeakSpeaker speaker(onto(device));
        for (int i = 0; i < 3; ++i) {
            speaker.say({{QStringLiteral("gatto"), QStringLiteral("zz-nowhere")}, {QStringLiteral("gatto"), QStringLiteral("it")}});
            QTRY_VERIFY(device->heard() > 0);
            QVERIFY(sameLength(heardOnceSaid(*device, word.size()), word.size()));
            std::lock_guard l(device->mutex);
            device->sinceFlush.clear();
        }
        QCOMPARE(warningCount(), 1);
        QVERIFY(g_warnings.first().contains(QLatin1String("zz-nowhere")));
    }

    // A voice a user named that espeak-ng lacks, not installed or an MBROLA
    // voice without its data, gives way to the utterance's fallback: the
    // text is heard whole in it, and one line says so however often it is
    // said. A voice it has is heard as itself. ("Excellent" is a seventh
    // longer in Italian than in English.)
    void aVoiceItLacksGivesWayToTheFallback_data()
    {
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QString>("heardIn");
        QTest::newRow("not installed") << "xx-zz" << "it";
        QTest::newRow("MBROLA without its data") << "mb-en1" << "it";
        QTest::newRow("installed") << "en" << "en";
    }
    void aVoiceItLacksGivesWayToTheFallback()
    {
        QUIRAVO_NEED_ESPEAK();
        QFETCH(QString, voice);
        QFETCH(QString, heardIn);
        if (voice.startsWith(QLatin1String("mb-")) && QFile::exists(QStringLiteral("/usr/share/mbrola/en1")))
            QSKIP("the MBROLA voice en1 is installed");
        const QString text = QStringLiteral("Excellent");
        const auto expected = Synthesis::samples(text, heardIn);
        QVERIFY(!expected.empty());
        auto device = std::make_shared<Device>();
        EspeakSpeaker speaker(onto(device));
        for (int i = 0; i < 3; ++i) {
            speaker.say({{text, voice, QStringLiteral("it")}});
            QTRY_VERIFY(device->heard() > 0);
            QVERIFY(sameLength(heardOnceSaid(*device, expected.size()), expected.size()));
            std::lock_guard l(device->mutex);
            device->sinceFlush.clear();
        }
        if (heardIn == voice) {
            QCOMPARE(g_warnings, QStringList());
        } else {
            QCOMPARE(g_warnings, QStringList{"Quiravo keeps the voice of its words: espeak-ng has no voice \"" + voice + u'"'});
        }
    }

    // No device: silence, one line on why, and the speaker still takes words.
    void noDeviceIsSilent_data()
    {
        QTest::addColumn<bool>("made");
        QTest::newRow("the device does not open") << true;
        QTest::newRow("no output at all") << false;
    }
    void noDeviceIsSilent()
    {
        QFETCH(bool, made);
        auto device = std::make_shared<Device>();
        device->opens = false;
        EspeakSpeaker::Options options = onto(device);
        if (!made)
            options.audio = [] { return std::unique_ptr<AudioOutput>(); };
        {
            EspeakSpeaker speaker(options);
            speaker.say({{QStringLiteral("gatto"), QStringLiteral("it")}});
            QTRY_COMPARE(warningCount(), 1);
            speaker.say({{QStringLiteral("cane"), QStringLiteral("it")}});
        }
        QCOMPARE(warningCount(), 1);
        QVERIFY(g_warnings.first().startsWith(QLatin1String("Quiravo speaks no words: ")));
        QCOMPARE(device->writeCount(), 0);
    }

    // A sound server that goes away leaves a broken pipe: the write fails
    // instead of ending the process, speech stops with one line, and later
    // words are not tried on the broken device.
    void brokenPipeSilencesOnce()
    {
        QUIRAVO_NEED_ESPEAK();
        int ends[2];
        QVERIFY(::pipe(ends) == 0);
        ::close(ends[0]);
        auto writes = std::make_shared<std::atomic_int>(0);
        class PipeOutput : public AudioOutput
        {
        public:
            PipeOutput(int fd, std::shared_ptr<std::atomic_int> writes) : m_fd(fd), m_writes(std::move(writes)) {}
            ~PipeOutput() override { ::close(m_fd); }
            bool open(int, QString *) override { return true; }
            bool write(const short *samples, int count) override
            {
                ++*m_writes;
                return ::write(m_fd, samples, size_t(count) * sizeof(short)) >= 0;
            }
            void flush() override {}

        private:
            int m_fd;
            std::shared_ptr<std::atomic_int> m_writes;
        };
        EspeakSpeaker::Options options;
        options.audio = [fd = ends[1], writes] { return std::make_unique<PipeOutput>(fd, writes); };
        {
            EspeakSpeaker speaker(options);
            speaker.say({{QStringLiteral("gatto"), QStringLiteral("it")}});
            QTRY_COMPARE(warningCount(), 1);
            QCOMPARE(writes->load(), 1);
            speaker.say({{QStringLiteral("cane"), QStringLiteral("it")}});
        }
        QCOMPARE(writes->load(), 1);
        QCOMPARE(g_warnings, QStringList{QStringLiteral("Quiravo speaks no words: the audio device failed")});
    }

    // The chime of a tile that did not fit reaches the device whole: about
    // a quarter of a second, soft (its peak far below full scale, nothing
    // clipped), beginning and ending in silence, and falling in pitch. Alone
    // it drops nothing the device held.
    void chimeIsShortSoftAndFalls()
    {
        QUIRAVO_NEED_ESPEAK();
        auto device = std::make_shared<Device>();
        EspeakSpeaker speaker(onto(device));
        speaker.chime();
        const size_t rate = size_t(Synthesis::sampleRate());
        QTRY_COMPARE(device->heard(), Chime::samples(int(rate)).size());
        std::lock_guard l(device->mutex);
        const std::vector<short> &heard = device->sinceFlush;
        QVERIFY2(heard.size() >= rate / 5 && heard.size() <= rate * 3 / 10, qPrintable(QString::number(heard.size())));
        QCOMPARE(device->flushes, 0);
        int peak = 0;
        for (short s : heard)
            peak = std::max(peak, std::abs(int(s)));
        QVERIFY2(peak > 32767 / 20 && peak < 32767 / 3, qPrintable(QString::number(peak)));
        const size_t edge = rate / 1000; // a millisecond
        for (size_t i = 0; i < edge; ++i) {
            QVERIFY(std::abs(heard[i]) < 32767 / 100);
            QVERIFY(std::abs(heard[heard.size() - 1 - i]) < 32767 / 100);
        }
        const size_t tenth = rate / 10;
        const int first = upwardCrossings(heard.data(), tenth);
        const int last = upwardCrossings(heard.data() + heard.size() - tenth, tenth);
        QVERIFY2(first > last && last > 0, qPrintable(QStringLiteral("%1 then %2").arg(first).arg(last)));
    }

    // A chime asked while a word is said waits for the word: nothing of it
    // is dropped, and the chime follows it whole. chime() never waits for the
    // device.
    void chimeWaitsForTheWords()
    {
        QUIRAVO_NEED_ESPEAK();
        const QString text = QStringLiteral("gatto cane rana");
        const auto words = Synthesis::samples(text, QStringLiteral("it"));
        const auto chime = Chime::samples(Synthesis::sampleRate());
        auto device = std::make_shared<Device>();
        device->holdWrites = true;
        const auto letGo = qScopeGuard([&device] { device->release(); });
        EspeakSpeaker speaker(onto(device));
        speaker.say({{text, QStringLiteral("it")}});
        QTRY_COMPARE(device->writeCount(), 1);
        auto asked = std::async(std::launch::async, [&speaker] { speaker.chime(); });
        const bool returned = asked.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        device->release();
        asked.wait();
        QVERIFY2(returned, "chime() waited for the device");
        QVERIFY(sameLength(heardOnceSaid(*device, words.size() + chime.size()), words.size() + chime.size()));
        std::lock_guard l(device->mutex);
        QCOMPARE(device->flushes, 1); // before the words only
        QVERIFY(std::equal(chime.rbegin(), chime.rend(), device->sinceFlush.rbegin()));
    }

    // The next word, or the speaker switched off, cuts a chime short.
    void chimeIsCutShort_data()
    {
        QTest::addColumn<bool>("byAWord");
        QTest::newRow("by the next word") << true;
        QTest::newRow("by a stop") << false;
    }
    void chimeIsCutShort()
    {
        QUIRAVO_NEED_ESPEAK();
        QFETCH(bool, byAWord);
        const auto word = Synthesis::samples(QStringLiteral("gatto"), QStringLiteral("it"));
        auto device = std::make_shared<Device>();
        device->holdWrites = true;
        const auto letGo = qScopeGuard([&device] { device->release(); });
        EspeakSpeaker speaker(onto(device));
        speaker.chime();
        QTRY_COMPARE(device->writeCount(), 1);
        if (byAWord)
            speaker.say({{QStringLiteral("gatto"), QStringLiteral("it")}});
        else
            speaker.stop();
        device->release();
        const auto flushes = [&device] { std::lock_guard l(device->mutex); return device->flushes; };
        QTRY_COMPARE(flushes(), 1);
        if (byAWord) {
            QVERIFY(sameLength(heardOnceSaid(*device, word.size()), word.size()));
        } else {
            QVERIFY(!QTest::qWaitFor([&] { return device->writeCount() > 1; }, 200));
            QCOMPARE(device->heard(), size_t(0));
        }
    }

    // Nothing starts before the first words: no thread, no engine, no device.
    void nothingBeforeTheFirstWords()
    {
        bool asked = false;
        EspeakSpeaker::Options options;
        options.audio = [&asked] { asked = true; return std::unique_ptr<AudioOutput>(); };
        { EspeakSpeaker speaker(options); }
        QVERIFY(!asked);
        QCOMPARE(warningCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestEspeakSpeaker)
#include "tst_espeakspeaker.moc"
