#include "game/random.h"

#include <QDateTime>
#include <random>

namespace Random {

namespace {

struct State
{
    std::mt19937 engine;
    std::optional<quint32> fixedSeed;
    std::function<qint64()> clock;
    quint64 reseeds = 0;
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
    const quint64 count = s.reseeds++;
    if (s.fixedSeed) {
        s.engine.seed(*s.fixedSeed);
        return;
    }
    const quint64 ms = quint64(s.clock ? s.clock() : QDateTime::currentMSecsSinceEpoch());
    // seed_seq takes 32 bits a value; every bit of both goes into the state.
    std::seed_seq seq{quint32(ms), quint32(ms >> 32), quint32(count), quint32(count >> 32)};
    s.engine.seed(seq);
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

void setClock(std::function<qint64()> clock)
{
    state().clock = std::move(clock);
}

} // namespace Random
