/*
 * Adds a table of goals to the library's console output. ReportRuns passes each batch of runs on
 * to the base class and keeps, for each benchmark name, the one run worth quoting. When all
 * benchmarks are done, Finalize walks kGoals in order, looks up those kept figures and prints a
 * row for each goal that has its numbers. Failed runs are only counted, for the exit code.
 */
#include "summary.h"

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// A figure of the table: where its numbers come from and the goal it must meet.
// "ms" names the benchmark's own time per iteration; anything else a counter.
struct Goal
{
    const char *figure;
    // Has to equal the function name the benchmark is registered with, or the row is silently left
    // out.
    const char *benchmark;
    const char *measured;
    const char *baseline; // "" when the figure stands alone
    // Two characters keep the columns straight: the row prints nine for the number, a space and
    // the unit, which fills the twelve of the heading.
    const char *measuredUnit;
    // The figure held against the limit. It may be the same one as `measured`, as for the repaint
    // rows, where both are "ms".
    const char *value;
    const char *relation; // "<=" or "<"; "" for a figure shown without a goal
    double limit;
    const char *valueUnit;
};

// The order here is the order of the table, and a title that starts with blanks continues the row
// above it. One benchmark may feed several rows through different counters, as dealt_rows does.
constexpr Goal kGoals[] = {
    {"first show 1024x768 / bare decode", "first_show/1024x768", "ms", "base_ms", "ms", "ratio", "<=", 1.10, ""},
    {"first show 4000x3000 / bare decode", "first_show/4000x3000", "ms", "base_ms", "ms", "ratio", "<=", 1.10, ""},
    {"  the same on its side, shown upright", "first_show/4000x3000_on_its_side", "ms", "base_ms", "ms", "ratio", "<=", 1.10, ""},
    {"hover while the worker decodes it", "hover_during_work", "ms", "base_ms", "ms", "ratio", "<=", 1.5, ""},
    {"repeat hover 4000x3000", "repeat_hover", "ms", "first_ms", "ms", "ms", "<=", 1.0, " ms"},
    {"repeat hover / first show", "repeat_hover", "ms", "first_ms", "ms", "share_pct", "<", 1.0, " %"},
    {"  the first after its file settles", "repeat_hover", "settled_ms", "", "ms", "settled_ms", "<=", 1.0, " ms"},
    {"frame repaint, stretched 4000x3000", "frame_repaint/steady", "ms", "base_ms", "ms", "ms", "<=", 5.0, " ms"},
    {"  the same after a resize", "frame_repaint/resized", "ms", "base_ms", "ms", "ms", "<=", 5.0, " ms"},
    // Shown without a goal: for 10,000 names both take a few milliseconds,
    // and which of them meets fresh pages decides the ratio more than the
    // work does.
    {"catalogue fill / bare readdir", "catalogue_fill", "ms", "base_ms", "ms", "ratio", "", 0, ""},
    {"board layout at a new size", "board_layout", "ms", "", "ms", "ms", "<=", 2.0, " ms"},
    {"start-up 10,000 pictures / empty", "startup", "ms", "base_ms", "ms", "ratio", "<=", 1.2, ""},
    {"  the same from a new process", "startup_process", "ms", "base_ms", "ms", "ratio", "<=", 1.2, ""},
    {"deal settled / ten bare decodes", "dealt_rows", "ms", "base_ms", "ms", "ratio", "<=", 1.10, ""},
    {"first hover of each dealt row, slowest", "dealt_rows", "slowest_ms", "", "ms", "slowest_ms", "<=", 16.0, " ms"},
    {"  the median of the ten", "dealt_rows", "median_ms", "", "ms", "median_ms", "<=", 5.0, " ms"},
    {"  after a resize, slowest", "dealt_rows", "resized_slowest_ms", "", "ms", "resized_slowest_ms", "<=", 16.0, " ms"},
    {"  after a resize, the median", "dealt_rows", "resized_median_ms", "", "ms", "resized_median_ms", "<=", 5.0, " ms"},
    {"peak memory above idle", "peak_memory", "peak_MB", "idle_MB", "MB", "above_idle_MB", "<=", 100.0, " MB"},
    // Two busy threads on the same two cores throughout.
    {"ten 50 MP photos: longest unanswered", "window_answers/50MP_photos", "ping_max_ms", "", "ms", "ping_max_ms", "<=", 100.0, " ms"},
    {"  the last hover's picture shown after", "window_answers/50MP_photos", "shown_ms", "", "ms", "shown_ms", "", 0, " ms"},
    {"  exit while one is decoded", "window_answers/50MP_photos", "exit_ms", "", "ms", "exit_ms", "<=", 500.0, " ms"},
    {"ten 100 MP arithmetic: longest unanswered", "window_answers/100MP_arithmetic_progressive", "ping_max_ms", "", "ms", "ping_max_ms", "<=", 100.0, " ms"},
    {"  the last hover's picture shown after", "window_answers/100MP_arithmetic_progressive", "shown_ms", "", "ms", "shown_ms", "", 0, " ms"},
    {"  exit while one is decoded", "window_answers/100MP_arithmetic_progressive", "exit_ms", "", "ms", "exit_ms", "<=", 500.0, " ms"},
    // Shown without a goal: the decoder's own buffers, beside the file.
    {"peak showing a 50 MP photo", "picture_peak/50MP_photo", "above_idle_MB", "file_MB", "MB", "above_idle_MB", "", 0, " MB"},
    {"  100 MP progressive", "picture_peak/100MP_progressive", "above_idle_MB", "file_MB", "MB", "above_idle_MB", "", 0, " MB"},
    {"  100 MP arithmetic 4:4:4", "picture_peak/100MP_arithmetic_progressive", "above_idle_MB", "file_MB", "MB", "above_idle_MB", "", 0, " MB"},
};

// Times arrive in the unit each benchmark chose, while the table and its limits are in
// milliseconds: 2500 with kMicrosecond becomes 2.5.
double toMs(double t, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond: return t / 1e6;
    case benchmark::kMicrosecond: return t / 1e3;
    case benchmark::kMillisecond: return t;
    case benchmark::kSecond: return t * 1e3;
    }
    return t;
}

// Google Benchmark 1.8 replaced Run::error_occurred with Run::skipped; a
// skipped run has no figure either.
template <typename R> bool failed(const R &run)
{
    // This has to be a template: only there does a member that R lacks make the requires
    // expression false and drop the branch, instead of stopping the build.
    if constexpr (requires { run.skipped; })
        return run.skipped != 0;
    else
        return run.error_occurred;
}

} // namespace

// Colours only for a terminal, as the library's own reporter does.
SummaryReporter::SummaryReporter()
    : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
{
}

void SummaryReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        if (failed(run)) {
            // Counts runs, so a benchmark that fails in several repetitions adds more than one.
            ++m_failures;
            continue;
        }
        // Rank 0 marks runs that are not quoted: the single repetitions of a repeated benchmark,
        // and aggregates such as the mean or the standard deviation.
        int rank = 0;
        if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
            rank = 1;
        else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            rank = 2;
        // The function name leaves out suffixes the library adds, such as the number of
        // repetitions, so it can be matched with kGoals. The entry is created even for rank 0,
        // which is why Finalize tests the rank as well.
        Figure &f = m_figures[run.run_name.function_name];
        // A median replaces a single run but not the reverse, and of two runs with equal rank the
        // first stays. The library takes the median of each counter separately, so a quoted ratio
        // need not equal measured / baseline: with ours 10, 12, 11 and base 10, 10, 11 the medians
        // are 11 and 10, but the median ratio is 1.0.
        if (rank > f.rank)
            f = {toMs(run.GetAdjustedRealTime(), run.time_unit), run.counters, rank};
    }
}

void SummaryReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::FILE *out = stdout;
    std::fprintf(out, "\n%-36s %12s %12s %10s %14s  %s\n", "figure (median)", "measured", "baseline",
                 "value", "goal", "");
    for (const Goal &g : kGoals) {
        const auto it = m_figures.find(g.benchmark);
        // A benchmark that was filtered out or failed has no quotable figure, and its rows are
        // skipped rather than shown as zero.
        if (it == m_figures.end() || it->second.rank == 0)
            continue;
        const Figure &f = it->second;
        // Looks up "ms" in the run's time and any other name among its counters; when the counter
        // is absent it returns false and leaves `v` alone.
        auto read = [&f](const std::string &name, double &v) {
            if (name == "ms") {
                v = f.ms;
                return true;
            }
            const auto c = f.counters.find(name);
            if (c == f.counters.end())
                return false;
            v = c->second.value;
            return true;
        };
        double measured = 0, baseline = 0, value = 0;
        // A row needs both its measured figure and its value. A missing baseline only leaves a
        // dash in that column.
        if (!read(g.measured, measured) || !read(g.value, value))
            continue;
        const bool hasBaseline = *g.baseline && read(g.baseline, baseline);
        const bool hasGoal = *g.relation;
        // The comparison uses the unrounded value. A figure equal to its limit holds under "<="
        // but misses under "<", so a share of exactly 1 % is a miss.
        const bool holds = std::string(g.relation) == "<" ? value < g.limit : value <= g.limit;
        char goal[32] = "-";
        // %g drops trailing zeros, so a limit of 1.10 is shown as "<= 1.1".
        if (hasGoal)
            std::snprintf(goal, sizeof goal, "%s %g%s", g.relation, g.limit, g.valueUnit);
        char base[24] = "-";
        if (hasBaseline)
            std::snprintf(base, sizeof base, "%.3f %s", baseline, g.measuredUnit);
        std::fprintf(out, "%-36s %9.3f %s %12s %10.3f %14s  %s\n", g.figure, measured, g.measuredUnit, base, value,
                     goal, !hasGoal ? "" : holds ? "holds" : "MISSED");
    }
    std::fflush(out);
}
