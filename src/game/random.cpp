#include "game/random.h"

#include <QDateTime>
#include <random>

namespace Random {

namespace {

struct State
{
    std::mt19937 engine;
    std::optional<quint32> fixedSeed;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

void reseed()
{
    State &s = state();
    s.engine.seed(s.fixedSeed ? *s.fixedSeed
                              : static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
}

qint64 below(qint64 n)
{
    Q_ASSERT(n >= 1);
    // The distribution rejects out-of-range draws instead of folding them
    // with a modulo, so small values are not favoured.
    return std::uniform_int_distribution<qint64>(0, n - 1)(state().engine);
}

void fixSeed(std::optional<quint32> seed)
{
    state().fixedSeed = seed;
}

} // namespace Random
