/*
 * Runs the benchmarks, or acts as a single probe process when started with --probe, a mode and a
 * folder. The platform variables are set first because QApplication reads them when it is
 * constructed.
 */
#include "fixtures.h"
#include "probe.h"
#include "summary.h"
#include "window.h"

#include <QApplication>

#include <cstring>

namespace {

// Offscreen, on a 1920 x 1080 screen unless the caller chose a platform.
void useOffscreenScreen()
{
    qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
    // A probe inherits the value its parent set below, which is no longer plain "offscreen", so it
    // returns early and uses the parent's screen file.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    const QString config = Fixtures::root() + QStringLiteral("/screen.json");
    Fixtures::writeFile(config, R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920,
        "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenScreen();
    // Tested before the benchmark library sees the arguments, as it would report --probe as
    // unrecognised.
    if (argc == 4 && std::strcmp(argv[1], "--probe") == 0) {
        QApplication app(argc, argv);
        Window::catchErrors();
        return Probe::run(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    Window::catchErrors();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Only failed runs change the exit code; a missed goal just shows in the table.
    return reporter.failures() == 0 ? 0 : 1;
}
