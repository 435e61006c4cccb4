#include "speech/chime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct Note
{
    double hertz;
    double start;  // seconds
    double length; // seconds
};

// G5 then E5: a gentle falling third, the second starting as the first fades.
constexpr Note kNotes[] = {{783.99, 0.0, 0.14}, {659.26, 0.11, 0.15}};
constexpr double kAttack = 0.012; // seconds: no click at the start

// Rises as half a cosine over the attack, then dies away as a bell does,
// reaching nothing at the note's end.
double envelope(double t, double length)
{
    if (t < 0 || t >= length)
        return 0;
    if (t < kAttack)
        return 0.5 - 0.5 * std::cos(std::numbers::pi * t / kAttack);
    const double x = (t - kAttack) / (length - kAttack);
    return std::exp(-3.0 * x) * 0.5 * (1 + std::cos(std::numbers::pi * x));
}

} // namespace

std::vector<short> Chime::samples(int sampleRate)
{
    if (sampleRate <= 0)
        return {};
    double end = 0;
    for (const Note &n : kNotes)
        end = std::max(end, n.start + n.length);
    std::vector<double> wave(size_t(std::ceil(end * sampleRate)));
    double loudest = 0;
    for (size_t i = 0; i < wave.size(); ++i) {
        const double t = double(i) / sampleRate;
        for (const Note &n : kNotes)
            wave[i] += envelope(t - n.start, n.length) * std::sin(2 * std::numbers::pi * n.hertz * (t - n.start));
        loudest = std::max(loudest, std::abs(wave[i]));
    }
    // Where the notes overlap they add up: the loudest sample sets the scale.
    const double scale = loudest > 0 ? kPeak * 32767 / loudest : 0;
    std::vector<short> out(wave.size());
    std::transform(wave.begin(), wave.end(), out.begin(), [scale](double v) { return short(std::lround(v * scale)); });
    return out;
}
