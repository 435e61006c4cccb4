#include "speech/espeakspeaker.h"

#include <QtGlobal>
#include <algorithm>

namespace {

// Small enough that a new word cuts the old one short at once.
constexpr int kChunkMs = 40;

} // namespace

EspeakSpeaker::EspeakSpeaker(Options options) : m_options(std::move(options))
{
}

EspeakSpeaker::~EspeakSpeaker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void EspeakSpeaker::say(const QList<Utterance> &utterances)
{
    {
        std::lock_guard lock(m_mutex);
        m_pending = utterances;
        m_hasPending = true;
        ++m_generation;
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_all();
}

bool EspeakSpeaker::overtaken(quint64 generation)
{
    std::lock_guard lock(m_mutex);
    return m_stopping || m_generation != generation;
}

void EspeakSpeaker::run()
{
    for (;;) {
        QList<Utterance> utterances;
        quint64 generation = 0;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || m_hasPending; });
            if (m_stopping)
                break;
            utterances = std::exchange(m_pending, {});
            m_hasPending = false;
            generation = m_generation;
        }
        if (!setUp())
            continue;
        m_audio->flush(); // the rest of the words before
        const int chunk = std::max(1, Synthesis::sampleRate() * kChunkMs / 1000);
        for (const Utterance &u : utterances) {
            bool deviceFailed = false;
            const auto play = [&](const short *samples, int count) {
                for (int done = 0; done < count; done += chunk) {
                    if (overtaken(generation))
                        return false;
                    if (!m_audio->write(samples + done, std::min(chunk, count - done))) {
                        deviceFailed = true;
                        return false;
                    }
                }
                return true;
            };
            QString why;
            if (!Synthesis::speak(u.text, u.voice, play, &why))
                warnOnce(why);
            if (deviceFailed)
                warnOnce(QStringLiteral("the audio device failed"));
            if (deviceFailed || overtaken(generation))
                break;
        }
    }
    if (m_audio)
        m_audio->flush();
    m_audio.reset();
}

bool EspeakSpeaker::setUp()
{
    if (m_setUp)
        return !m_silent;
    m_setUp = true;
    QString why;
    if (Synthesis::load(m_options.synthesis, &why)) {
        m_audio = m_options.audio ? m_options.audio() : nullptr;
        if (!m_audio)
            why = QStringLiteral("no audio output");
        else if (!m_audio->open(Synthesis::sampleRate(), &why))
            m_audio.reset();
    }
    m_silent = !m_audio;
    if (m_silent)
        warnOnce(why);
    return !m_silent;
}

void EspeakSpeaker::warnOnce(const QString &reason)
{
    if (m_warned.contains(reason))
        return;
    m_warned.insert(reason);
    qWarning("Quiravo speaks no words: %s", qUtf8Printable(reason));
}
