#include "speech/espeakspeaker.h"

#include "speech/chime.h"

#include "base/voicename.h"

#include <QSet>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <mutex>
#include <vector>
#include <pthread.h>
#include <signal.h>

namespace {

// Small enough that a new word cuts the old one short at once.
constexpr int kChunkMs = 40;

// Long enough for a device that plays to take its last chunk and close,
// short enough that quitting is not felt.
constexpr auto kEndWait = std::chrono::milliseconds(200);

} // namespace

struct EspeakSpeaker::State
{
    explicit State(Options options) : options(std::move(options)) {}

    void run();
    // The engine and the audio output, at the first words; false: silent for good.
    bool setUp();
    // Whether a newer say() or the end has come since request `generation`.
    bool overtaken(quint64 generation);
    // Writes `samples` a chunk at a time until request `generation` is
    // overtaken; false when it was, or when the device failed (`failed`).
    bool play(const short *samples, int count, quint64 generation, bool &failed);
    void warnOnce(const QString &reason);
    // The voice to say `u` in: its own, or its fallback when espeak-ng has
    // not its own, which is told once.
    QString voiceOf(const Utterance &u);

    const Options options;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable ended;
    QList<Utterance> pending;
    bool hasPending = false;
    bool chimePending = false;
    quint64 generation = 0;
    bool stopping = false;
    bool finished = false;

    // Used by the thread alone.
    std::unique_ptr<AudioOutput> audio;
    bool tried = false;
    bool silent = false;
    int rate = 0; // of the engine, read once it is loaded: it does not change
    std::vector<short> chime; // made at the first chime
    QSet<QString> warned;
    QSet<QString> lacking; // voices espeak-ng did not have, asked for once
};

EspeakSpeaker::EspeakSpeaker(Options options) : m_state(std::make_shared<State>(std::move(options)))
{
}

EspeakSpeaker::~EspeakSpeaker()
{
    if (!m_thread.joinable())
        return;
    bool finished = false;
    {
        std::unique_lock lock(m_state->mutex);
        m_state->stopping = true;
        m_state->wake.notify_all();
        finished = m_state->ended.wait_for(lock, kEndWait, [this] { return m_state->finished; });
    }
    if (finished) {
        m_thread.join();
        return;
    }
    // Stuck in a device write that does not return: the thread keeps its
    // share of the state, and the process must end without running the
    // static destructors of the engine it may still be inside (endProcess).
    {
        // Held where the program can still reach it, never destroyed.
        static std::mutex mutex;
        static auto *kept = new std::vector<std::thread>;
        std::lock_guard lock(mutex);
        kept->push_back(std::move(m_thread));
    }
    lingering().store(true);
}

std::atomic_bool &EspeakSpeaker::lingering()
{
    static std::atomic_bool stuck = false;
    return stuck;
}

void EspeakSpeaker::endProcess(int status)
{
    if (!lingering().load())
        return;
    std::fflush(nullptr);
    std::_Exit(status);
}

void EspeakSpeaker::say(const QList<Utterance> &utterances)
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->pending = utterances;
        m_state->hasPending = true;
        m_state->chimePending = false;
        ++m_state->generation;
        if (!m_thread.joinable())
            m_thread = std::thread([state = m_state] { state->run(); });
    }
    m_state->wake.notify_all();
}

void EspeakSpeaker::chime()
{
    {
        // No new generation: the words under way are not overtaken.
        std::lock_guard lock(m_state->mutex);
        m_state->chimePending = true;
        if (!m_thread.joinable())
            m_thread = std::thread([state = m_state] { state->run(); });
    }
    m_state->wake.notify_all();
}

void EspeakSpeaker::stop()
{
    {
        std::lock_guard lock(m_state->mutex);
        if (!m_thread.joinable())
            return;
        m_state->pending.clear();
        m_state->hasPending = true;
        m_state->chimePending = false;
        ++m_state->generation;
    }
    m_state->wake.notify_all();
}

bool EspeakSpeaker::State::overtaken(quint64 request)
{
    std::lock_guard lock(mutex);
    return stopping || generation != request;
}

bool EspeakSpeaker::State::play(const short *samples, int count, quint64 request, bool &failed)
{
    // Not asked of the engine here: this runs inside its synthesis.
    const int chunk = std::max(1, rate * kChunkMs / 1000);
    for (int done = 0; done < count; done += chunk) {
        if (overtaken(request))
            return false;
        if (!audio->write(samples + done, std::min(chunk, count - done))) {
            failed = true;
            return false;
        }
    }
    return true;
}

void EspeakSpeaker::State::run()
{
    // A sound server that went away is a broken pipe: its write must fail
    // here, not end the game. Threads the audio library starts from this one
    // inherit the mask.
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);

    for (;;) {
        QList<Utterance> utterances;
        bool speaks = false;
        bool chimes = false;
        quint64 request = 0;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || hasPending || chimePending; });
            if (stopping)
                break;
            utterances = std::exchange(pending, {});
            speaks = std::exchange(hasPending, false);
            chimes = std::exchange(chimePending, false);
            request = generation;
        }
        if (!setUp())
            continue;
        // The rest of the words before, and all of them on a stop; a chime
        // alone comes after what the device still holds.
        if (speaks)
            audio->flush();
        bool deviceFailed = false;
        for (const Utterance &u : utterances) {
            const auto sink = [&](const short *samples, int count) {
                return play(samples, count, request, deviceFailed);
            };
            QString why;
            if (!Synthesis::speak(u.text, voiceOf(u), sink, &why))
                warnOnce(why);
            if (deviceFailed || overtaken(request))
                break;
        }
        if (chimes && !deviceFailed && !overtaken(request)) {
            if (chime.empty())
                chime = Chime::samples(rate);
            play(chime.data(), int(chime.size()), request, deviceFailed);
        }
        if (deviceFailed) {
            // A device that failed once fails again at every word.
            warnOnce(QStringLiteral("the audio device failed"));
            silent = true;
            audio.reset();
        }
    }
    if (audio)
        audio->flush();
    audio.reset();
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    ended.notify_all();
}

bool EspeakSpeaker::State::setUp()
{
    if (tried)
        return !silent;
    tried = true;
    QString why;
    if (Synthesis::load(options.synthesis, &why)) {
        rate = Synthesis::sampleRate();
        audio = options.audio ? options.audio() : nullptr;
        if (!audio)
            why = QStringLiteral("no audio output");
        else if (!audio->open(rate, &why))
            audio.reset();
    }
    silent = !audio;
    if (silent)
        warnOnce(why);
    return !silent;
}

QString EspeakSpeaker::State::voiceOf(const Utterance &u)
{
    if (u.fallback.isEmpty() || u.fallback == u.voice)
        return u.voice;
    if (!lacking.contains(u.voice)) {
        if (Synthesis::hasVoice(u.voice))
            return u.voice;
        // Not asked for again: an MBROLA voice without its data starts a
        // program each time, and espeak-ng prints lines of its own.
        lacking.insert(u.voice);
        qWarning("Quiravo keeps the voice of its words: espeak-ng has no voice \"%s\"",
                 qUtf8Printable(u.voice.left(VoiceName::kMaxLength + 1)));
    }
    return u.fallback;
}

void EspeakSpeaker::State::warnOnce(const QString &reason)
{
    if (warned.contains(reason))
        return;
    warned.insert(reason);
    qWarning("Quiravo speaks no words: %s", qUtf8Printable(reason));
}
