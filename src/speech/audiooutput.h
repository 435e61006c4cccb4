#pragma once

#include <QString>
#include <memory>

// Where spoken samples go: mono, 16-bit, at one rate per output.
class AudioOutput
{
public:
    virtual ~AudioOutput() = default;

    // Prepares the device for `sampleRate`. False, with the reason in `why`,
    // when there is no device or no audio library.
    virtual bool open(int sampleRate, QString *why) = 0;
    // Queues samples to be played; may wait while the device is full.
    // False when the device has failed.
    virtual bool write(const short *samples, int count) = 0;
    // Drops whatever is queued and not yet heard.
    virtual void flush() = 0;
};

// The system's sound through pcaudio (PulseAudio, else ALSA), the audio
// library that espeak-ng itself comes with, opened at run time.
std::unique_ptr<AudioOutput> makeSystemAudioOutput();
