/*
 * Times the board's layout at changing sizes, and start-up with a catalogue of 10,000 words
 * against start-up on an empty folder. Start-up is measured within this process and again with a
 * new process for each window. The start-up benchmarks time the empty folder as the base and the
 * vocabulary as ours, and clear up between the two outside the timed calls. Failed checks end in
 * SkipWithError.
 */
#include "fixtures.h"
#include "measure.h"
#include "probe.h"
#include "window.h"

#include "app/boardscaling.h"
#include "app/controls.h"
#include "app/design.h"

#include <QCoreApplication>

#include <optional>

namespace {

// Sizes a window takes when it is maximised, restored and dragged; each one
// differs from the one before, so every layout is at a new size.
constexpr QSize kSizes[] = {{1366, 705}, {1900, 1000}, {1024, 711}, {1600, 860}, {800, 560}, {1280, 680}};

void boardLayout(benchmark::State &state)
{
    auto window = Window::open(Fixtures::programFolder(QStringLiteral("empty")), QSize(1900, 1000));
    if (!window) {
        state.SkipWithError("the window was not shown");
        return;
    }
    // The expected place of tile 1 is worked out from the design, not read from the window, so the
    // check below has a reference of its own.
    const auto tileRatios = BoardScaler::ratios(Design::control(QStringLiteral("Panel1")).rect, Design::kBoardSize, 0);
    size_t next = 0;
    for (auto _ : state) {
        // Wraps after the last size: the seventh pass takes 1366x705 again, which still differs
        // from the 1280x680 before it.
        const QSize size = kSizes[next++ % std::size(kSizes)];
        state.SetIterationTime(Measure::seconds([&] {
            window->resize(size);
            window->FormResize();
        }));
        // Checked at once, before events are processed, so a layout put off until later does not
        // pass as a quick one.
        if (window->PannelloPrincipale->size() != size
            || window->tile(1)->geometry() != BoardScaler::scaledRect(tileRatios, size)) {
            state.SkipWithError("the board was not laid out at the new size");
            break;
        }
        // The repaint that follows is not part of the layout.
        QCoreApplication::processEvents();
    }
}

void startup(benchmark::State &state)
{
    const QString vocabulary = Fixtures::programFolder(QStringLiteral("vocabulary"), 10000);
    const QString empty = Fixtures::programFolder(QStringLiteral("empty"));
    // The process's first window pays for font and platform set-up once.
    Window::open(empty, {});

    Measure::Pair pair(state);
    bool shown = true;
    for (auto _ : state) {
        std::unique_ptr<TPrincipale> window;
        // The window is built inside the timed call, so its constructor counts as well as its
        // first paint.
        pair.base([&] {
            window = std::make_unique<TPrincipale>(standardServices(), FilePath::fromText(empty));
            // The call stands left of && so that the window is still shown and painted after an
            // earlier failure.
            shown = Window::showAndPaint(*window) && shown;
        });
        // The base window is gone before ours is timed, so neither its destruction nor its pending
        // events fall into that figure.
        window.reset();
        QCoreApplication::processEvents();
        Measure::freshHeap();
        pair.ours([&] {
            window = std::make_unique<TPrincipale>(standardServices(), FilePath::fromText(vocabulary));
            shown = Window::showAndPaint(*window) && shown;
        });
        if (window->WordCatalogue().count() != 10000)
            shown = false;
        window.reset();
        QCoreApplication::processEvents();
        Measure::freshHeap();
    }
    if (!shown)
        state.SkipWithError("a window was not shown with its catalogue");
    pair.report();
}

// The same from nothing: a new process until its window is painted, as the
// player waits for it.
void startupProcess(benchmark::State &state)
{
    const QString vocabulary = Fixtures::programFolder(QStringLiteral("vocabulary"), 10000);
    const QString empty = Fixtures::programFolder(QStringLiteral("empty"));
    Measure::Pair pair(state);
    // Outlives the timed call, so that the child is destroyed by the reset() after it, untimed.
    std::optional<Probe::Child> child;
    QByteArray failure;
    // Reading the first line holds the timed call until the probe reports. A failure is only noted
    // here and the loop goes on; the last one is reported.
    auto start = [&](const QString &folder) {
        child.emplace(QStringLiteral("start-up"), folder);
        if (child->firstLine() != "shown")
            failure = "a probe did not show its window: " + child->errorOutput();
    };
    for (auto _ : state) {
        pair.base([&] { start(empty); });
        child.reset();
        pair.ours([&] { start(vocabulary); });
        child.reset();
    }
    if (!failure.isEmpty())
        state.SkipWithError(failure.constData());
    pair.report();
}

} // namespace

// With manual time, only the seconds given to SetIterationTime count, which keeps the check and
// the repaint in the loop out of the figure.
BENCHMARK(boardLayout)->Name("board_layout")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(startup)->Name("startup")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(startupProcess)->Name("startup_process")->UseManualTime()->Unit(benchmark::kMillisecond);
