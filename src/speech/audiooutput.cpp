#include "speech/audiooutput.h"
#include "speech/symbol.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <dlfcn.h>

namespace {

// pcaudiolib/audio.h
namespace PcAudio {
struct Object;
inline constexpr int kFormatS16LE = 2;
using Create = Object *(const char *device, const char *applicationName, const char *description);
using Open = int(Object *object, int format, uint32_t rate, uint8_t channels);
using Write = int(Object *object, const void *data, size_t bytes);
using Flush = int(Object *object);
using Close = void(Object *object);
using Destroy = void(Object *object);
using StrError = const char *(Object *object, int error);
} // namespace PcAudio

// alsa/error.h: silences ALSA's own complaints when there is no sound card,
// so that our one line says why the game is silent.
using AlsaErrorHandler = void (*)(const char *file, int line, const char *function, int err, const char *fmt, ...);
using AlsaSetErrorHandler = int(AlsaErrorHandler handler);
void alsaQuiet(const char *, int, const char *, int, const char *, ...) {}

class PcAudioOutput : public AudioOutput
{
public:
    ~PcAudioOutput() override
    {
        if (m_object) {
            if (m_opened) {
                m_flush(m_object);
                m_close(m_object);
            }
            m_destroy(m_object);
        }
    }

    bool open(int sampleRate, QString *why) override
    {
        // Never closed: the sound server's threads may outlive the object.
        void *library = dlopen("libpcaudio.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return fail(why, QStringLiteral("no audio library (%1)").arg(QString::fromLocal8Bit(dlerror())));
        auto *create = symbol<PcAudio::Create>(library, "create_audio_device_object");
        auto *open = symbol<PcAudio::Open>(library, "audio_object_open");
        auto *strError = symbol<PcAudio::StrError>(library, "audio_object_strerror");
        m_write = symbol<PcAudio::Write>(library, "audio_object_write");
        m_flush = symbol<PcAudio::Flush>(library, "audio_object_flush");
        m_close = symbol<PcAudio::Close>(library, "audio_object_close");
        m_destroy = symbol<PcAudio::Destroy>(library, "audio_object_destroy");
        if (!create || !open || !strError || !m_write || !m_flush || !m_close || !m_destroy)
            return fail(why, QStringLiteral("libpcaudio.so.0 lacks the functions of pcaudio"));
        if (void *alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD))
            if (auto *setHandler = symbol<AlsaSetErrorHandler>(alsa, "snd_lib_error_set_handler"))
                setHandler(&alsaQuiet);

        m_object = create(nullptr, "Quiravo", "Quiravo");
        if (!m_object)
            return fail(why, QStringLiteral("no audio device"));
        const int error = open(m_object, PcAudio::kFormatS16LE, uint32_t(sampleRate), 1);
        if (error != 0)
            return fail(why, QStringLiteral("no audio device (%1)").arg(QString::fromLocal8Bit(strError(m_object, error))));
        m_opened = true;
        return true;
    }

    bool write(const short *samples, int count) override
    {
        return m_opened && m_write(m_object, samples, size_t(count) * sizeof(short)) == 0;
    }

    void flush() override
    {
        if (m_opened)
            m_flush(m_object);
    }

private:
    static bool fail(QString *why, const QString &reason)
    {
        if (why)
            *why = reason;
        return false;
    }

    PcAudio::Object *m_object = nullptr;
    bool m_opened = false;
    PcAudio::Write *m_write = nullptr;
    PcAudio::Flush *m_flush = nullptr;
    PcAudio::Close *m_close = nullptr;
    PcAudio::Destroy *m_destroy = nullptr;
};

} // namespace

std::unique_ptr<AudioOutput> makeSystemAudioOutput()
{
    return std::make_unique<PcAudioOutput>();
}

#if defined(__SANITIZE_ADDRESS__)
// What the speech libraries lose and the game cannot free, which would fail
// every run of a sanitizer build that speaks; each proven by a stack wholly
// inside the library. The libraries' own frames are lost to the
// sanitizer's fast unwinding, so each is matched by the function that
// allocates, or by the library itself:
// - pcaudio's ALSA backend allocates its hardware parameters at every open
//   of the device, its own flush included, and never frees them (608 bytes
//   a word); the game calls no ALSA function that allocates;
// - espeak-ng 1.52 keeps a copy of a voice's name when an MBROLA voice
//   without its data is refused (28 bytes, once a missing voice, which the
//   speaker asks for only once).
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:snd_pcm_hw_params_malloc\n"
           "leak:libespeak-ng.so\n";
}
#endif
