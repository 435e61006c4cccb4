#pragma once

#include "speech/audiooutput.h"
#include "speech/speaker.h"
#include "speech/synthesis.h"

#include <QSet>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Speaks with espeak-ng on a thread of its own, so the caller never waits.
// Nothing is loaded until the first say(). When the engine, its voice data
// or the audio device are missing, or a synthesis fails, the speaker stays
// silent and says why once per reason on standard error (as a Qt warning).
class EspeakSpeaker : public Speaker
{
public:
    struct Options
    {
        Synthesis::Setup synthesis;
        std::function<std::unique_ptr<AudioOutput>()> audio = makeSystemAudioOutput;
    };

    EspeakSpeaker() : EspeakSpeaker(Options{}) {}
    explicit EspeakSpeaker(Options options);
    // Cuts speech short and waits for the thread.
    ~EspeakSpeaker() override;
    EspeakSpeaker(const EspeakSpeaker &) = delete;
    EspeakSpeaker &operator=(const EspeakSpeaker &) = delete;

    void say(const QList<Utterance> &utterances) override;

private:
    void run();
    // The engine and the audio output, at the first words; false: silent for good.
    bool setUp();
    // Whether a newer say() or the end has come since request `generation`.
    bool overtaken(quint64 generation);
    void warnOnce(const QString &reason);

    Options m_options;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    QList<Utterance> m_pending;
    bool m_hasPending = false;
    quint64 m_generation = 0;
    bool m_stopping = false;
    std::thread m_thread;

    // Used by the thread alone.
    std::unique_ptr<AudioOutput> m_audio;
    bool m_setUp = false;
    bool m_silent = false;
    QSet<QString> m_warned;
};
