#include "fixtures.h"
#include "measure.h"
#include "probe.h"
#include "window.h"

#include "app/controls.h"
#include "app/jpegimage.h"
#include "game/random.h"
#include "picture/picturecache.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <sched.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr QSize kWindow(1900, 1000);

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double>(Clock::now() - t).count() * 1e3;
}

// Ten words whose pictures are one file, as a hostile folder holds them
// (hard links, so that the disk holds it once), written long before it is
// played: older than the time within which an identity does not prove the
// content.
QString tenOf(const QString &name, const QByteArray &bytes)
{
    const QString folder = Fixtures::programFolder(name);
    const QString first = folder + QStringLiteral("immagini/parola0.jpg");
    if (QFileInfo::exists(first))
        return folder;
    Fixtures::writeFile(first, bytes);
    for (int n = 1; n < 10; ++n) {
        const QString other = folder + QStringLiteral("immagini/parola%1.jpg").arg(n);
        if (::link(QFile::encodeName(first).constData(), QFile::encodeName(other).constData()) != 0)
            Fixtures::writeFile(other, bytes);
    }
    std::this_thread::sleep_for(std::chrono::nanoseconds(PictureCache::kSettleNs + 100'000'000));
    return folder;
}

// The window thread, what it starts and the busy loops share the first two
// cores the process may use, as on a two-core school computer, for as long
// as this lives.
class CorePair
{
public:
    CorePair()
    {
        if (sched_getaffinity(0, sizeof m_before, &m_before) != 0)
            return;
        cpu_set_t pair;
        CPU_ZERO(&pair);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
            if (CPU_ISSET(cpu, &m_before)) {
                CPU_SET(cpu, &pair);
                ++taken;
            }
        m_pinned = sched_setaffinity(0, sizeof pair, &pair) == 0;
    }
    ~CorePair()
    {
        if (m_pinned)
            sched_setaffinity(0, sizeof m_before, &m_before);
    }

private:
    cpu_set_t m_before;
    bool m_pinned = false;
};

// Asks the window's thread every 10 ms, as a window manager's ping does, and
// notes how long each answer took: the longest is how long the window did
// not answer.
class Pinger
{
public:
    Pinger()
        : m_thread([this] {
              while (!m_stop.load()) {
                  const Clock::time_point sent = Clock::now();
                  QMetaObject::invokeMethod(
                      &m_receiver, [this, sent] { m_longest = std::max(m_longest, msSince(sent)); },
                      Qt::QueuedConnection);
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {
    }
    ~Pinger() { stop(); }
    // Stops asking and takes the answers still due.
    double longestMs()
    {
        stop();
        QCoreApplication::processEvents();
        return m_longest;
    }

private:
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    QObject m_receiver; // on the window's thread
    double m_longest = 0; // written on the window's thread only
    std::atomic_bool m_stop = false;
    std::thread m_thread;
};

// Runs the window's event loop until `until`.
void runUntil(Clock::time_point until)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() > 0)
        QTimer::singleShot(left, [] {}); // wakes the loop then, whatever else comes
    QCoreApplication::processEvents(); // even when late: what came meanwhile
    while (Clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void hover(TPrincipale &window, int row)
{
    QWidget *panel = window.tailPanel(row);
    const QPointF at(panel->width() / 2.0, panel->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, at, panel->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &move);
}

// A deal of ten words that are all `size` coded so, and a hover over a row
// every second, as a child moves on before the picture shows, with two busy
// threads on the same two cores; then the wait until the last row's picture
// shows, and the exit button pressed while a picture is being decoded.
// Figures: the longest the window did not answer a ping through the deal,
// the hovers and that wait, how long the last picture took to show, and how
// long the exit took until the window and its worker were gone.
void windowAnswers(benchmark::State &state, QSize size, Fixtures::Coding coding)
{
    const QByteArray &bytes = Fixtures::photo(size, coding);
    const QString program = tenOf(QStringLiteral("answers-%1x%2-%3").arg(size.width()).arg(size.height()).arg(int(coding)),
                                  bytes);
    double ping = 0, shown = 0, exit = 0;
    for (auto _ : state) {
        const CorePair pinned;
        const Measure::BusyLoops load(2);
        {
            auto window = Window::open(program, kWindow);
            if (!window) {
                state.SkipWithError("the window was not shown");
                return;
            }
            Random::fixSeed(1);
            Pinger pinger;
            const Clock::time_point dealt = Clock::now();
            window->Panel35Click();
            Random::fixSeed(std::nullopt);
            for (int row = 1; row <= 10; ++row) {
                runUntil(dealt + std::chrono::seconds(row));
                hover(*window, row);
            }
            const Clock::time_point waited = Clock::now();
            while (window->Immagine->waiting())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            shown += msSince(waited);
            const double answered = pinger.longestMs();
            const QString error = Window::takeError();
            if (!error.isEmpty() || window->Immagine->pictureWidth() != size.width()) {
                state.SkipWithError(("the last picture was not shown " + error).toUtf8().constData());
                return;
            }
            ping = std::max(ping, answered);
        }
        // A new window, whose first picture is being decoded.
        auto window = Window::open(program, kWindow);
        window->Panel35Click();
        runUntil(Clock::now() + std::chrono::milliseconds(300));
        if (!window->Immagine->waiting()) {
            state.SkipWithError("no picture was being decoded at the exit");
            return;
        }
        const Clock::time_point pressed = Clock::now();
        window->Panel36Click();
        QCoreApplication::processEvents();
        window.reset();
        exit += msSince(pressed);
    }
    const double n = double(state.iterations());
    state.counters["ping_max_ms"] = ping;
    state.counters["shown_ms"] = shown / n;
    state.counters["exit_ms"] = exit / n;
    state.counters["file_MB"] = bytes.size() / 1e6;
}

// The peak memory of decoding and showing one such picture, beside the size
// of its file, read in a fresh process.
void picturePeak(benchmark::State &state, QSize size, Fixtures::Coding coding)
{
    const QByteArray &bytes = Fixtures::photo(size, coding);
    const QString program =
        Fixtures::programFolder(QStringLiteral("peak-%1x%2-%3").arg(size.width()).arg(size.height()).arg(int(coding)));
    Fixtures::writeFile(program + QStringLiteral("immagini/foto.jpg"), bytes);
    double above = 0;
    for (auto _ : state) {
        Probe::Child probe(QStringLiteral("picture-peak"), program);
        long idleKiB = 0, peakKiB = 0;
        int width = 0, height = 0;
        if (std::sscanf(probe.firstLine().constData(), "%ld %ld %d %d", &idleKiB, &peakKiB, &width, &height) != 4
            || QSize(width, height) != size) {
            state.SkipWithError(("the memory probe failed: " + probe.errorOutput()).constData());
            return;
        }
        above += (peakKiB - idleKiB) / 1024.0;
    }
    const double n = double(state.iterations());
    state.counters["above_idle_MB"] = above / n;
    state.counters["file_MB"] = bytes.size() / 1e6;
    state.counters["per_pixel_B"] = above / n * 1024 * 1024 / (double(size.width()) * size.height());
}

constexpr QSize kPhone(8160, 6120);  // a 50-megapixel phone photo
constexpr QSize kLargest(10000, 10000); // the decoder's limit

} // namespace

// One run each: a run takes minutes, and the median of five would take half an hour.
BENCHMARK_CAPTURE(windowAnswers, 50MP_photos, kPhone, Fixtures::Coding::Baseline)
    ->Name("window_answers/50MP_photos")->UseRealTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(windowAnswers, 100MP_arithmetic_progressive, kLargest, Fixtures::Coding::ArithmeticFullColour)
    ->Name("window_answers/100MP_arithmetic_progressive")->UseRealTime()->Iterations(1)->Repetitions(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(picturePeak, 50MP_photo, kPhone, Fixtures::Coding::Baseline)
    ->Name("picture_peak/50MP_photo")->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(picturePeak, 100MP_progressive, kLargest, Fixtures::Coding::Progressive)
    ->Name("picture_peak/100MP_progressive")->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(picturePeak, 100MP_arithmetic_progressive, kLargest, Fixtures::Coding::ArithmeticFullColour)
    ->Name("picture_peak/100MP_arithmetic_progressive")->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
