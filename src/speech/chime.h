#pragma once

#include <vector>

// The soft sign of a tile that did not fit: two sine notes falling a third,
// each rising and dying away smoothly, about a quarter of a second, quiet
// beside speech, never a buzzer.
namespace Chime {

// Its loudest sample, as a share of full scale.
inline constexpr double kPeak = 0.2;

// Mono 16-bit samples at `sampleRate`; empty for a rate of 0 or less.
std::vector<short> samples(int sampleRate);

} // namespace Chime
