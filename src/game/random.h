#pragma once

#include <QtGlobal>
#include <optional>

// The game's one pseudo-random generator, shared by the whole process.
namespace Random {

// Seeds the generator from the system clock, at millisecond resolution.
void reseed();

// A whole number from 0 to n - 1, each equally likely; n >= 1.
qint64 below(qint64 n);

// Makes every later reseed use this seed instead of the clock, so that a
// game can be replayed; std::nullopt goes back to the clock.
void fixSeed(std::optional<quint32> seed);

} // namespace Random
