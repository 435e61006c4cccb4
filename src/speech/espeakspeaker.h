#pragma once

#include "speech/audiooutput.h"
#include "speech/speaker.h"
#include "speech/synthesis.h"

#include <functional>
#include <atomic>
#include <memory>
#include <thread>

// Speaks with espeak-ng on a thread of its own, so the caller never waits.
// Nothing is loaded until the first say(). When the engine, its voice data
// or the audio device are missing, or a synthesis fails, the speaker stays
// silent and says why once per reason on standard error (as a Qt warning).
// A device that fails while it plays (a sound server gone, a broken pipe)
// silences it for good: the game plays on without words.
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
    // Cuts speech short and waits a moment for the thread: joined when it
    // ends in time, else (stuck in the audio device) kept alive, unjoined,
    // and endProcess() must end the program.
    ~EspeakSpeaker() override;

    // Ends the process at once with `status`, flushing the standard streams
    // and running no static destructor, when a speaker's thread outlived
    // its speaker: it may still be inside espeak-ng, whose statics exit()
    // would destroy under it. Returns when no thread did.
    static void endProcess(int status);
    EspeakSpeaker(const EspeakSpeaker &) = delete;
    EspeakSpeaker &operator=(const EspeakSpeaker &) = delete;

    void say(const QList<Utterance> &utterances) override;
    // Drops what the device still holds; loads nothing when nothing was said.
    void stop() override;
    // Loads the engine as a first say() does: the chime plays at its rate,
    // on the same device.
    void chime() override;

private:
    static std::atomic_bool &lingering();

    // Everything the thread touches. The thread holds a share of its own, so
    // a thread left in a device that never returns frees nothing under it.
    struct State;

    std::shared_ptr<State> m_state;
    std::thread m_thread;
};
