#pragma once

#include <QString>
#include <functional>
#include <vector>

// Speech synthesis into memory with espeak-ng, opened at run time so that
// the game runs without it. espeak-ng has one engine per process: every
// caller shares it, one synthesis at a time, and the first load decides which
// library and voice data it uses for the rest of the run.
namespace Synthesis {

// Young children follow words at this pace better than at espeak-ng's own 175.
inline constexpr int kWordsPerMinute = 140;

struct Setup
{
    QString library;  // empty: the system's libespeak-ng.so.1
    QString dataPath; // folder holding espeak-ng-data; empty: the system's
};

// Opens the library and its data once per process; later calls return the
// first outcome. False, with the reason in `why`, when either is missing.
bool load(const Setup &setup = {}, QString *why = nullptr);

// Samples per second of what speak() hands out (mono, 16-bit); 0 before a
// successful load.
int sampleRate();

// Receives the samples as they are made; returning false stops the synthesis.
using Sink = std::function<bool(const short *samples, int count)>;

// Whether espeak-ng, loaded, can speak in `voice`: sets it as speak() would,
// so that a voice it lacks is found before anything is said in it. False
// for no voice name (VoiceName::isValid) and before a successful load.
bool hasVoice(const QString &voice);

// Says `text` in `voice`, an espeak-ng voice name such as "it" or "en", at
// `wordsPerMinute` (espeak-ng keeps it between 80 and 450).
// False, with the reason in `why`, when the engine is not loaded, the voice
// is unknown or no voice name (VoiceName::isValid), or the synthesis fails. A stop asked for by the sink is no failure.
bool speak(const QString &text, const QString &voice, const Sink &sink, QString *why = nullptr,
           int wordsPerMinute = kWordsPerMinute);

// Between two phonemes of what phonemes() gives.
inline constexpr QChar kPhonemeSeparator = u'_';

// What espeak-ng says for `text` in `voice`, as it says it: IPA phonemes
// apart by kPhonemeSeparator, a stress mark before the vowel it stresses,
// words apart by spaces ("t_ˈe b_ˈo_w_s_æ").
// Empty on failure, with the reason in `why`, as for speak().
QString phonemes(const QString &text, const QString &voice, QString *why = nullptr);

// The whole of `text` in `voice`; empty on failure, with the reason in `why`.
std::vector<short> samples(const QString &text, const QString &voice, QString *why = nullptr,
                           int wordsPerMinute = kWordsPerMinute);

} // namespace Synthesis
