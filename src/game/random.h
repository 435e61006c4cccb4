#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

// The game's one pseudo-random generator, shared by the whole process.
namespace Random {

// Seeds the generator from the clock, at millisecond resolution, mixed with
// the number of reseeds so far: a deal reseeds twice within a millisecond,
// and its layout must not follow from its words.
void reseed();

// A whole number from 0 to n - 1, each equally likely; n >= 1.
qint64 below(qint64 n);

// Makes every later reseed use this seed alone instead of the clock, so
// that a game can be replayed: each reseed gives the same state, whatever
// the clock or the count; std::nullopt goes back to the clock.
void fixSeed(std::optional<quint32> seed);

// Reads milliseconds from `clock` instead of the system clock; nullptr goes
// back to the system clock.
void setClock(std::function<qint64()> clock);

} // namespace Random
