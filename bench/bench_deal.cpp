#include "baredecode.h"
#include "fixtures.h"
#include "measure.h"
#include "window.h"

#include "app/controls.h"
#include "app/jpegimage.h"
#include "catalogue/wordcatalogue.h"
#include "game/random.h"
#include "game/wordgame.h"
#include "picture/picturecache.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr QSize kPhoto(4000, 3000);
constexpr QSize kWindow(1900, 1000);
constexpr QSize kResized(1200, 800);

// Ten different phone-sized photos, one a word. A vocabulary is written long
// before it is played, so the run waits until the files are older than the
// time within which their identity alone does not prove their content.
QString dealFolder()
{
    static const QString program = [] {
        const QString folder = Fixtures::programFolder(QStringLiteral("deal"));
        for (int n = 0; n < WordGame::kRows; ++n)
            Fixtures::writeFile(folder + QStringLiteral("immagini/foto%1.jpg").arg(n),
                                Fixtures::photo(kPhoto, n + 1));
        std::this_thread::sleep_for(std::chrono::nanoseconds(PictureCache::kSettleNs + 100'000'000));
        return folder;
    }();
    return program;
}

// A seed whose deal puts each of the folder's ten words on a row of its own.
std::optional<quint32> distinctDeal(const QString &program)
{
    TWordCatalogue catalogue;
    catalogue.fill(program);
    WordGame game;
    std::optional<quint32> found;
    for (quint32 seed = 1; seed < 1'000'000 && !found; ++seed) {
        Random::fixSeed(seed);
        game.deal(catalogue);
        std::set<QByteArray> words;
        for (const PictureName &word : game.GameWords())
            words.insert(word.bytes);
        if (words.size() == size_t(WordGame::kRows))
            found = seed;
    }
    Random::fixSeed(std::nullopt);
    return found;
}

// A deal of ten photos, from the click until the background work is done,
// against decoding them one after another; then the first move over each
// row, and again after a resize.
void dealtRows(benchmark::State &state)
{
    const QString program = dealFolder();
    const std::optional<quint32> seed = distinctDeal(program);
    if (!seed) {
        state.SkipWithError("no deal of ten different words");
        return;
    }
    std::vector<QByteArray> photos;
    for (int n = 0; n < WordGame::kRows; ++n)
        photos.push_back(Fixtures::photo(kPhoto, n + 1));

    Measure::Pair pair(state);
    double slowest = 0, middle = 0, resizedSlowest = 0, resizedMiddle = 0;
    for (auto _ : state) {
        // A new window each time, so that nothing is kept from the last deal.
        PictureWorker *worker = nullptr;
        auto window = Window::open(program, kWindow, &worker);
        if (!window) {
            state.SkipWithError("the window was not shown");
            break;
        }
        Measure::freshHeap();
        pair.base([&] {
            for (const QByteArray &bytes : photos)
                benchmark::DoNotOptimize(bareDecode(bytes));
        });
        Measure::freshHeap();
        Random::fixSeed(*seed);
        pair.ours([&] {
            window->Panel35Click();
            QCoreApplication::processEvents();
            worker->waitUntilIdle();
        });
        Random::fixSeed(std::nullopt);

        // The first move over each row, in order; false when a row did not
        // show its own picture.
        const auto hoverEach = [&](std::vector<double> &hovers) {
            bool shown = true;
            for (int row = 1; row <= WordGame::kRows; ++row) {
                QWidget *panel = window->tailPanel(row);
                const QPointF at(panel->width() / 2.0, panel->height() / 2.0);
                hovers.push_back(Measure::seconds([&] {
                    QMouseEvent move(QEvent::MouseMove, at, panel->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                                     Qt::NoModifier);
                    QCoreApplication::sendEvent(panel, &move);
                    QCoreApplication::processEvents();
                }));
                shown = shown && window->Immagine->pictureWidth() == kPhoto.width()
                        && window->Immagine->fileName().display.endsWith(window->game().word(row).text);
            }
            std::sort(hovers.begin(), hovers.end());
            return shown;
        };
        std::vector<double> hovers, resized;
        bool shown = hoverEach(hovers);
        // As a teacher maximises the window or gives it back its size: the
        // picture area changes, and no row may need its photo decoded again.
        shown = Window::showAndPaint(*window, kResized) && hoverEach(resized) && shown;
        const QString error = Window::takeError();
        if (!shown || !error.isEmpty()) {
            state.SkipWithError(("a hover did not show its picture " + error).toUtf8().constData());
            break;
        }
        const auto median = [](const std::vector<double> &sorted) {
            return (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]) / 2;
        };
        slowest += hovers.back();
        middle += median(hovers);
        resizedSlowest += resized.back();
        resizedMiddle += median(resized);
    }
    pair.report();
    if (state.iterations() > 0) {
        const double n = double(state.iterations());
        state.counters["slowest_ms"] = slowest / n * 1e3;
        state.counters["median_ms"] = middle / n * 1e3;
        state.counters["resized_slowest_ms"] = resizedSlowest / n * 1e3;
        state.counters["resized_median_ms"] = resizedMiddle / n * 1e3;
    }
}

// A deal of ten photos on a machine kept busy by two other threads, played
// as a child does: a row every 0.8 s from a second after the deal. Counts
// the first hovers that found their row's photo not yet decoded (and so
// decoded it on the window's thread), how late the window's thread wakes
// while the worker runs, and how long until the worker is done; for the
// worker's thread at priority `nice`. Its time runs from the click until the
// worker is done.
void dealtRowsUnderLoad(benchmark::State &state, int nice)
{
    const QString program = dealFolder();
    const std::optional<quint32> seed = distinctDeal(program);
    if (!seed) {
        state.SkipWithError("no deal of ten different words");
        return;
    }
    constexpr auto kFirst = std::chrono::milliseconds(1000);
    constexpr auto kPace = std::chrono::milliseconds(800);
    // A hover over a prepared row reads no file; a decode of a 12-megapixel
    // photo takes hundreds of milliseconds even on a quiet machine.
    constexpr double kDecoded = 0.1;
    double waited = 0, waitedMs = 0, dealMs = 0, lateMax = 0, lateMedian = 0;
    for (auto _ : state) {
        PictureWorker *worker = nullptr;
        auto window = Window::open(program, kWindow, &worker, nice);
        if (!window) {
            state.SkipWithError("the window was not shown");
            break;
        }
        const Measure::BusyLoops load(2);
        Random::fixSeed(*seed);
        const auto clicked = std::chrono::steady_clock::now();
        window->Panel35Click(); // shows row 1's photo itself
        Random::fixSeed(std::nullopt);
        // The child plays once the board answers.
        const auto dealt = std::chrono::steady_clock::now();
        dealMs += std::chrono::duration<double>(dealt - clicked).count() * 1e3;
        std::vector<double> late;
        for (int row = 1; row <= WordGame::kRows; ++row) {
            // Until the player's next move: the window's thread sleeps and
            // wakes as an idle event loop does.
            const auto due = dealt + kFirst + (row - 1) * kPace;
            while (std::chrono::steady_clock::now() + std::chrono::milliseconds(10) < due) {
                const auto asleep = std::chrono::steady_clock::now();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                QCoreApplication::processEvents();
                late.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - asleep).count() - 0.010);
            }
            std::this_thread::sleep_until(due);
            QWidget *panel = window->tailPanel(row);
            const QPointF at(panel->width() / 2.0, panel->height() / 2.0);
            const double t = Measure::seconds([&] {
                QMouseEvent move(QEvent::MouseMove, at, panel->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                                 Qt::NoModifier);
                QCoreApplication::sendEvent(panel, &move);
                QCoreApplication::processEvents();
            });
            if (t > kDecoded) {
                ++waited;
                waitedMs += t * 1e3;
            }
        }
        worker->waitUntilIdle();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - clicked).count());
        std::sort(late.begin(), late.end());
        if (!late.empty()) {
            lateMax += late.back() * 1e3;
            lateMedian += late[late.size() / 2] * 1e3;
        }
        const QString error = Window::takeError();
        if (!error.isEmpty()) {
            state.SkipWithError(("a hover did not show its picture " + error).toUtf8().constData());
            break;
        }
    }
    if (state.iterations() > 0) {
        const double n = double(state.iterations());
        state.counters["deal_ms"] = dealMs / n;
        state.counters["decoded_hovers"] = waited / n;
        state.counters["decoded_hover_ms"] = waited > 0 ? waitedMs / waited : 0;
        state.counters["wake_late_max_ms"] = lateMax / n;
        state.counters["wake_late_median_ms"] = lateMedian / n;
    }
}

} // namespace

BENCHMARK_CAPTURE(dealtRowsUnderLoad, nice_10, 10)
    ->Name("dealt_rows_under_load/nice_10")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(dealtRowsUnderLoad, nice_5, 5)
    ->Name("dealt_rows_under_load/nice_5")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(dealtRowsUnderLoad, nice_0, 0)
    ->Name("dealt_rows_under_load/nice_0")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(dealtRows)->Name("dealt_rows")->UseManualTime()->Unit(benchmark::kMillisecond);
