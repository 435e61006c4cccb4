#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <malloc.h>

namespace Measure {

template<typename F> double seconds(F &&work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Gives memory freed by the last run back to the system, so that the next
// run touches new pages as a new process does; otherwise a run that follows
// another finds its memory ready and hides the cost of first touching it.
inline void freshHeap()
{
    malloc_trim(0);
}

// Our code and its baseline run in turn in the same loop, so that both meet
// the same load on a shared machine; the benchmark's own time is ours.
class Pair
{
public:
    explicit Pair(benchmark::State &state) : m_state(state) {}

    template<typename F> void base(F &&work) { m_base += seconds(work); }
    template<typename F> void ours(F &&work)
    {
        const double t = seconds(work);
        m_ours += t;
        m_state.SetIterationTime(t);
    }

    // Counters: base_ms, the baseline per iteration, and ratio, ours / baseline.
    void report()
    {
        const double n = double(m_state.iterations());
        if (n == 0 || m_base <= 0)
            return;
        m_state.counters["base_ms"] = m_base / n * 1e3;
        m_state.counters["ratio"] = m_ours / m_base;
    }

private:
    benchmark::State &m_state;
    double m_ours = 0;
    double m_base = 0;
};

// Threads of normal priority that keep both cores busy, as other programs
// on a school computer do, for as long as they live.
class BusyLoops
{
public:
    explicit BusyLoops(int count)
    {
        for (int n = 0; n < count; ++n)
            m_threads.emplace_back([this] {
                while (!m_stop.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~BusyLoops()
    {
        m_stop = true;
        for (std::thread &t : m_threads)
            t.join();
    }

private:
    std::atomic_bool m_stop = false;
    std::vector<std::thread> m_threads;
};

} // namespace Measure
