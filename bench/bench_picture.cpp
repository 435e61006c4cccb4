#include "baredecode.h"
#include "fixtures.h"
#include "measure.h"
#include "probe.h"
#include "window.h"

#include "app/controls.h"
#include "app/jpegimage.h"
#include "picture/picturecache.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cstdio>
#include <vector>

namespace {

constexpr QSize kLarge(4000, 3000);
constexpr QSize kWindow(1900, 1000);

// A picture file the control has never seen: a new name, and a comment that
// makes its bytes new too, which the decoder skips at no cost.
class FreshPicture
{
public:
    FreshPicture(TPrincipale &window, const QString &programFolder, const QByteArray &bytes)
        : m_window(window), m_folder(programFolder + QStringLiteral("immagini/")), m_bytes(bytes)
    {
    }
    ~FreshPicture() { drop(); }

    // Writes the next picture, deals it to row 1 and returns its bytes.
    const QByteArray &deal()
    {
        drop();
        const QByteArray serial = QByteArray::number(++m_serial);
        m_name = "foto" + serial + ".jpg";
        const QByteArray comment = "\xFF\xFE" + QByteArray(1, '\0') + char(2 + serial.size()) + serial;
        m_written = m_bytes.left(2) + comment + m_bytes.mid(2); // after the start-of-image marker
        Fixtures::writeFile(m_folder + QString::fromLatin1(m_name), m_written);
        Window::dealWord(m_window, 1, m_name);
        return m_written;
    }
    FilePath path() const { return FilePath::fromNative(QFile::encodeName(m_folder) + m_name); }

private:
    void drop()
    {
        if (!m_name.isEmpty())
            QFile::remove(m_folder + QString::fromLatin1(m_name));
    }

    TPrincipale &m_window;
    QString m_folder;
    QByteArray m_bytes;
    QByteArray m_written;
    QByteArray m_name;
    int m_serial = 0;
};

// A phone photo taken upright and stored on its side: EXIF data right after
// the start of image whose orientation (6) turns it a quarter clockwise.
QByteArray onItsSide(const QByteArray &jpeg)
{
    static const char kExif[] = "Exif\0\0MM\0\x2A\0\0\0\x08"     // TIFF header, directory at 8
                                "\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0" // orientation 6
                                "\0\0\0\0";                         // no next directory
    const QByteArray data(kExif, sizeof kExif - 1);
    const qsizetype length = data.size() + 2;
    return jpeg.left(2) + "\xFF\xE1" + char(length >> 8) + char(length & 0xFF) + data + jpeg.mid(2);
}

// A photo stored `size`, or stored on its side and shown upright.
void firstShow(benchmark::State &state, QSize size, bool sideways)
{
    const QString program = Fixtures::programFolder(QStringLiteral("first-show"));
    auto window = Window::open(program, {});
    if (!window) {
        state.SkipWithError("the window was not shown");
        return;
    }
    const QByteArray photo = Fixtures::photo(size);
    FreshPicture picture(*window, program, sideways ? onItsSide(photo) : photo);
    const QSize shownSize = sideways ? size.transposed() : size;
    Measure::Pair pair(state);
    bool shown = true;
    for (auto _ : state) {
        const QByteArray &written = picture.deal();
        // Each starts on fresh memory: which one finds the pages the other
        // just freed would otherwise decide the ratio.
        Measure::freshHeap();
        pair.base([&] { benchmark::DoNotOptimize(bareDecode(written)); });
        Measure::freshHeap();
        pair.ours([&] { shown = Window::showWord(*window, 1, shownSize); });
        if (!shown) {
            state.SkipWithError(("the picture was not shown " + Window::takeError()).toUtf8().constData());
            break;
        }
    }
    pair.report();
}

void repeatHover(benchmark::State &state)
{
    const QString program = Fixtures::programFolder(QStringLiteral("hover"));
    auto window = Window::open(program, {});
    if (!window) {
        state.SkipWithError("the window was not shown");
        return;
    }
    // The first show of the same picture, measured in this run: the median of three.
    FreshPicture picture(*window, program, Fixtures::photo(kLarge));
    std::vector<double> first;
    for (int i = 0; i < 3; ++i) {
        picture.deal();
        bool shown = false;
        first.push_back(Measure::seconds([&] { shown = Window::showWord(*window, 1, kLarge); }));
        if (!shown) {
            state.SkipWithError("the picture was not shown");
            return;
        }
    }
    std::sort(first.begin(), first.end());
    // The picture was first shown before its file was old enough for its
    // identity to prove its content; the worker proves it once it is, and
    // the first hover after that must cost no more than any later one.
    std::this_thread::sleep_for(std::chrono::nanoseconds(PictureCache::kSettleNs + 500'000'000));

    QWidget *row = window->tailPanel(1);
    const QPointF at(row->width() / 2.0, row->height() / 2.0);
    const auto hover = [&] {
        QMouseEvent move(QEvent::MouseMove, at, row->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(row, &move);
        QCoreApplication::processEvents();
    };
    const double settled = Measure::seconds(hover);
    double hovers = 0;
    for (auto _ : state) {
        const double t = Measure::seconds(hover);
        hovers += t;
        state.SetIterationTime(t);
    }
    const QString error = Window::takeError();
    if (!error.isEmpty() || window->Immagine->pictureWidth() != kLarge.width())
        state.SkipWithError(("the hover lost the picture " + error).toUtf8().constData());
    state.counters["first_ms"] = first[1] * 1e3;
    state.counters["settled_ms"] = settled * 1e3;
    if (state.iterations() > 0)
        state.counters["share_pct"] = hovers / double(state.iterations()) / first[1] * 100;
}

// A hover over a row whose photo the background worker is decoding, on a
// machine kept busy by two other threads, against a bare decode under the
// same load: the window must never wait for the worker, which on a busy
// machine may get little time.
void hoverDuringWork(benchmark::State &state)
{
    const QString program = Fixtures::programFolder(QStringLiteral("taken-over"));
    PictureWorker *worker = nullptr;
    auto window = Window::open(program, {}, &worker);
    if (!window) {
        state.SkipWithError("the window was not shown");
        return;
    }
    FreshPicture picture(*window, program, Fixtures::photo(kLarge));
    const Measure::BusyLoops load(2);
    Measure::Pair pair(state);
    for (auto _ : state) {
        const QByteArray &written = picture.deal();
        Measure::freshHeap();
        pair.base([&] { benchmark::DoNotOptimize(bareDecode(written)); });
        Measure::freshHeap();
        window->Immagine->prepare({picture.path()});
        // Time for the worker to be well into the file, even with its share.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        bool shown = false;
        pair.ours([&] { shown = Window::showWord(*window, 1, kLarge); });
        if (!shown) {
            state.SkipWithError(("the picture was not shown " + Window::takeError()).toUtf8().constData());
            break;
        }
        worker->waitUntilIdle();
    }
    pair.report();
}

// Steady: nothing changed since the last paint. Resized: the picture area
// changed size by a pixel since, as after a resize of the window, so the
// picture is scaled again.
void frameRepaint(benchmark::State &state, bool resized)
{
    const QString program = Fixtures::programFolder(QStringLiteral("repaint"));
    Fixtures::writeFile(program + QStringLiteral("immagini/foto.jpg"), Fixtures::photo(kLarge));
    auto bare = Window::open(program, kWindow);
    auto shown = Window::open(program, kWindow);
    if (!bare || !shown) {
        state.SkipWithError("the window was not shown");
        return;
    }
    Window::dealWord(*shown, 1, "foto.jpg");
    if (!Window::showWord(*shown, 1, kLarge) || !shown->Immagine->stretch()) {
        state.SkipWithError("the picture was not shown stretched");
        return;
    }
    // Repainting a panel does not repaint the opaque control inside it, so
    // both are asked, as a whole-window repaint would do.
    auto repaint = [](TPrincipale &window) {
        window.ImmagineContenitore->repaint();
        window.Immagine->repaint();
    };
    const QSize area = shown->Immagine->size();
    int step = 0;
    Measure::Pair pair(state);
    for (auto _ : state) {
        if (resized) {
            const QSize next = area + QSize(++step % 2, 0);
            bare->Immagine->resize(next);
            shown->Immagine->resize(next);
        }
        pair.base([&] { repaint(*bare); });
        pair.ours([&] { repaint(*shown); });
        QCoreApplication::processEvents();
    }
    pair.report();
}

// Read in a fresh process, so that what earlier benchmarks left in the heap
// neither hides nor inflates the peak.
void peakMemory(benchmark::State &state)
{
    const QString program = Fixtures::programFolder(QStringLiteral("memory"));
    Fixtures::writeFile(program + QStringLiteral("immagini/foto.jpg"), Fixtures::photo(kLarge));
    double idle = 0, peak = 0;
    for (auto _ : state) {
        Probe::Child probe(QStringLiteral("peak-memory"), program);
        long idleKiB = 0, peakKiB = 0;
        if (std::sscanf(probe.firstLine().constData(), "%ld %ld", &idleKiB, &peakKiB) != 2) {
            state.SkipWithError(("the memory probe failed: " + probe.errorOutput()).constData());
            return;
        }
        idle += idleKiB / 1024.0;
        peak += peakKiB / 1024.0;
    }
    const double n = double(state.iterations());
    state.counters["idle_MB"] = idle / n;
    state.counters["peak_MB"] = peak / n;
    state.counters["above_idle_MB"] = (peak - idle) / n;
}

} // namespace

BENCHMARK_CAPTURE(firstShow, 1024x768, QSize(1024, 768), false)
    ->Name("first_show/1024x768")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstShow, 4000x3000, kLarge, false)
    ->Name("first_show/4000x3000")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstShow, 4000x3000_on_its_side, kLarge, true)
    ->Name("first_show/4000x3000_on_its_side")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(repeatHover)->Name("repeat_hover")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frameRepaint, steady, false)
    ->Name("frame_repaint/steady")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frameRepaint, resized, true)
    ->Name("frame_repaint/resized")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(hoverDuringWork)->Name("hover_during_work")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(peakMemory)->Name("peak_memory")->UseRealTime()->Unit(benchmark::kMillisecond);
