/*
 * Drives the one espeak-ng engine of the process, with its state in a single Engine behind one
 * mutex. load() must come first: it resolves the library's functions and stores the sample rate,
 * and a rate above 0 is what the other functions take as ready. speak() lends its sink to the
 * engine for one synthesis, and onSamples() passes each block of samples on to it. The lock is
 * held all that while, so a sink must not call back into this namespace.
 */
#include "speech/synthesis.h"
#include "speech/symbol.h"

#include "speech/espeakapi.h"

#include "base/voicename.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <dlfcn.h>
#include <mutex>

namespace Synthesis {

namespace {

// Read and written only with engineMutex() held. The voice and the pace set last are remembered so
// that a run of texts in the same voice does not set them again.
struct Engine
{
    bool tried = false;
    QString failure; // why the load failed; empty once loaded
    int rate = 0;
    EspeakApi::SetVoiceByName *setVoice = nullptr;
    EspeakApi::SetParameter *setParameter = nullptr;
    EspeakApi::Synth *synth = nullptr;
    EspeakApi::TextToPhonemes *toPhonemes = nullptr; // optional: only phonemes() needs it
    QString voice; // the voice set last
    int wordsPerMinute = 0; // the rate set last; 0: none yet
    const Sink *sink = nullptr; // of the synthesis under way
    // Set when the sink asked for the stop, so that speak() can tell that from a failure.
    bool stopped = false;
};

// Guards the engine: espeak-ng itself is not reentrant.
std::mutex &engineMutex()
{
    static std::mutex m;
    return m;
}

Engine &engine()
{
    static Engine e;
    return e;
}

// Runs inside the synth call of speak(), on a thread that already holds the lock, so it must not
// take it again. Returning 1 tells espeak-ng to stop, 0 to go on.
int onSamples(short *samples, int count, EspeakApi::Event *)
{
    Engine &e = engine();
    // espeak-ng marks the end of a synthesis with null samples; the sink never sees that call.
    if (samples && count > 0 && !(*e.sink)(samples, count)) {
        e.stopped = true;
        return 1;
    }
    return 0;
}

QString open(Engine &e, const Setup &setup)
{
    const QByteArray file = setup.library.isEmpty() ? QByteArray(EspeakApi::kLibrary)
                                                    : QFile::encodeName(setup.library);
    // Never closed: the engine keeps its state in the library until the process ends.
    void *library = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return QStringLiteral("%1 cannot be loaded (%2)").arg(QString::fromLocal8Bit(file),
                                                              QString::fromLocal8Bit(dlerror()));
    auto *initialize = symbol<EspeakApi::Initialize>(library, "espeak_Initialize");
    auto *setCallback = symbol<EspeakApi::SetSynthCallback>(library, "espeak_SetSynthCallback");
    e.setVoice = symbol<EspeakApi::SetVoiceByName>(library, "espeak_SetVoiceByName");
    e.setParameter = symbol<EspeakApi::SetParameter>(library, "espeak_SetParameter");
    e.synth = symbol<EspeakApi::Synth>(library, "espeak_Synth");
    e.toPhonemes = symbol<EspeakApi::TextToPhonemes>(library, "espeak_TextToPhonemes");
    // toPhonemes is left out of this check: without it speech still works and only phonemes()
    // fails.
    if (!initialize || !setCallback || !e.setVoice || !e.setParameter || !e.synth)
        return QStringLiteral("%1 lacks the functions of espeak-ng").arg(QString::fromLocal8Bit(file));

    const QByteArray path = QFile::encodeName(setup.dataPath);
    const int rate = initialize(EspeakApi::kAudioOutputSynchronous, 0,
                                path.isEmpty() ? nullptr : path.constData(),
                                EspeakApi::kInitializeDontExit);
    // Without its data espeak-ng still initialises, at a rate of 0.
    if (rate <= 0)
        return QStringLiteral("the voice data of espeak-ng are missing");
    setCallback(&onSamples);
    // Stored last, so each earlier return leaves the rate at 0 and the engine unusable, even with
    // some functions already resolved.
    e.rate = rate;
    return {};
}

// Makes `voice` the engine's, unless it already is; false when espeak-ng
// has no voice of that name.
bool select(Engine &e, const QString &voice)
{
    if (voice == e.voice)
        return true;
    if (e.setVoice(voice.toUtf8().constData()) != EspeakApi::kOk) {
        e.voice.clear(); // whatever espeak-ng holds now, set it again next time
        return false;
    }
    e.voice = voice;
    return true;
}

} // namespace

bool load(const Setup &setup, QString *why)
{
    std::lock_guard lock(engineMutex());
    Engine &e = engine();
    if (!e.tried) {
        // Set before the outcome is known: a failed load is remembered too and not tried again.
        e.tried = true;
        e.failure = open(e, setup);
        if (!e.failure.isEmpty())
            e.rate = 0;
    }
    if (why)
        *why = e.failure;
    return e.failure.isEmpty();
}

int sampleRate()
{
    // Waits for a synthesis under way in another thread, as that holds the same lock.
    std::lock_guard lock(engineMutex());
    return engine().rate;
}

bool speak(const QString &text, const QString &voice, const Sink &sink, QString *why, int wordsPerMinute)
{
    auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    std::lock_guard lock(engineMutex());
    Engine &e = engine();
    // Either no load was tried or it failed; only the second has a reason of its own to give.
    if (e.rate <= 0)
        return fail(e.tried ? e.failure : QStringLiteral("espeak-ng is not loaded"));
    if (!VoiceName::isValid(voice))
        return fail(QStringLiteral("\"%1\" is not a voice name").arg(voice));
    if (!select(e, voice))
        return fail(QStringLiteral("espeak-ng has no voice \"%1\"").arg(voice));
    if (wordsPerMinute != e.wordsPerMinute) {
        if (const int result = e.setParameter(EspeakApi::kParameterRate, wordsPerMinute, 0); result != EspeakApi::kOk) {
            // Forgets the pace, so the next call sets it afresh rather than trusting what
            // espeak-ng kept.
            e.wordsPerMinute = 0;
            return fail(QStringLiteral("espeak-ng cannot speak at %1 words a minute (error %2)")
                            .arg(wordsPerMinute)
                            .arg(result));
        }
        e.wordsPerMinute = wordsPerMinute;
    }
    const QByteArray utf8 = text.toUtf8();
    e.sink = &sink;
    e.stopped = false;
    // The size counts the closing null byte: "tê" is 3 bytes in UTF-8, so 4 is passed.
    const int result = e.synth(utf8.constData(), size_t(utf8.size()) + 1, 0, EspeakApi::kPositionCharacter, 0,
                               EspeakApi::kCharsUtf8, nullptr, nullptr);
    // The sink belongs to the caller and may be gone after this call, so no pointer to it is kept.
    e.sink = nullptr;
    if (result != EspeakApi::kOk && !e.stopped)
        return fail(QStringLiteral("espeak-ng could not say \"%1\" (error %2)").arg(text).arg(result));
    if (why)
        why->clear();
    return true;
}

bool hasVoice(const QString &voice)
{
    std::lock_guard lock(engineMutex());
    Engine &e = engine();
    // The order matters: select() calls setVoice, which is null until a load has resolved it.
    return e.rate > 0 && VoiceName::isValid(voice) && select(e, voice);
}

QString phonemes(const QString &text, const QString &voice, QString *why)
{
    auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return QString();
    };
    std::lock_guard lock(engineMutex());
    Engine &e = engine();
    if (e.rate <= 0)
        return fail(e.tried ? e.failure : QStringLiteral("espeak-ng is not loaded"));
    if (!e.toPhonemes)
        return fail(QStringLiteral("this espeak-ng has no espeak_TextToPhonemes"));
    if (!VoiceName::isValid(voice))
        return fail(QStringLiteral("\"%1\" is not a voice name").arg(voice));
    if (!select(e, voice))
        return fail(QStringLiteral("espeak-ng has no voice \"%1\"").arg(voice));
    const QByteArray utf8 = text.toUtf8();
    const void *at = utf8.constData();
    // One number carries both the IPA flag and, in its higher bits, the character to put between
    // phonemes.
    const int mode = EspeakApi::kPhonemesIpa | (int(kPhonemeSeparator.unicode()) << EspeakApi::kPhonemesSeparatorShift);
    QStringList clauses;
    // Each call translates one clause and moves `at` past it; espeak-ng sets it to null once the
    // text is used up, which ends the loop.
    while (at) {
        const char *clause = e.toPhonemes(&at, int(EspeakApi::kCharsUtf8), mode);
        if (clause && *clause)
            clauses << QString::fromUtf8(clause).trimmed();
    }
    if (why)
        why->clear();
    // Clauses are joined by a space, just as words are: "a_b" and "c" give "a_b c".
    return clauses.join(u' ');
}

std::vector<short> samples(const QString &text, const QString &voice, QString *why, int wordsPerMinute)
{
    std::vector<short> out;
    // The sink never asks for a stop, so false here means a failure, and the samples gathered
    // before it are dropped rather than returned as half a text.
    if (!speak(text, voice, [&out](const short *s, int n) { out.insert(out.end(), s, s + n); return true; }, why,
               wordsPerMinute))
        out.clear();
    return out;
}

} // namespace Synthesis
