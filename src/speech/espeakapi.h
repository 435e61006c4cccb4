#pragma once

// The part of espeak-ng's C interface (speak_lib.h, API 1.51) that we call.
// The library is opened at run time, so these are the types of the functions
// we look up, not declarations to link against.
namespace EspeakApi {

inline constexpr char kLibrary[] = "libespeak-ng.so.1";

// espeak_AUDIO_OUTPUT: samples come back through the synth callback, and
// espeak_Synth returns only once the whole text is synthesised.
inline constexpr int kAudioOutputSynchronous = 2;
// espeak_Initialize option: report missing data instead of ending the process.
inline constexpr int kInitializeDontExit = 0x8000;
// espeak_POSITION_TYPE
inline constexpr int kPositionCharacter = 1;
// espeak_Synth flag
inline constexpr unsigned kCharsUtf8 = 1;
// espeak_PARAMETER: speaking speed in words a minute (80 to 450; 175 unless set)
inline constexpr int kParameterRate = 1;
// espeak_TextToPhonemes phoneme mode: IPA, with the separator character
// in bits 8 to 23.
inline constexpr int kPhonemesIpa = 0x02;
inline constexpr int kPhonemesSeparatorShift = 8;
// espeak_ERROR
inline constexpr int kOk = 0;

// espeak_EVENT, never looked into.
struct Event;

// Returns 0 to go on, 1 to stop the synthesis.
using SynthCallback = int(short *samples, int count, Event *events);

using Initialize = int(int output, int bufferMs, const char *path, int options);
using SetSynthCallback = void(SynthCallback *callback);
using SetVoiceByName = int(const char *name);
// `relative` 0 sets the value itself rather than a change of it.
using SetParameter = int(int parameter, int value, int relative);
using Synth = int(const void *text, unsigned long size, unsigned position, int positionType,
                  unsigned endPosition, unsigned flags, unsigned *uniqueIdentifier, void *userData);
// One clause at a time: moves `text` past it, to null at the end.
using TextToPhonemes = const char *(const void **text, int textMode, int phonemeMode);

} // namespace EspeakApi
