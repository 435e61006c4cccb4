#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// The console output, followed by one table of the figures that matter: the
// median of the repetitions (or the single run), the baseline it was measured
// against, and whether the goal holds.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    SummaryReporter();
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;
    // Benchmarks that ended in an error.
    int failures() const { return m_failures; }

private:
    struct Figure
    {
        double ms = 0;
        benchmark::UserCounters counters;
        int rank = 0; // 2: median, 1: single run
    };
    std::map<std::string, Figure> m_figures;
    int m_failures = 0;
};
