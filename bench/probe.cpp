/*
 * Holds both ends of a measurement taken in a fresh process. Child starts this same executable
 * with --probe, and run, on the other side, picks the mode, does the work on a real window and
 * prints one line for Child::firstLine to read. The memory modes read the kernel's own figures
 * from /proc/self, so they need Linux.
 */
#include "probe.h"

#include "window.h"

#include <QCoreApplication>

#include <cstdio>
#include <fstream>
#include <string>

namespace Probe {

namespace {

// Matches the name together with its colon at the start of a line. For "VmRSS:   61234 kB"
// std::stol skips the blanks, stops at the unit and gives 61234; a field that is not there gives
// -1.
long statusKiB(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ':', 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

int startUp(const QString &programFolder)
{
    TPrincipale window(standardServices(), FilePath::fromText(programFolder));
    if (!Window::showAndPaint(window))
        return 1;
    std::printf("shown\n");
    // Output to a pipe is buffered, so without the flush the parent would get the line only after
    // the window had been destroyed, and would time that too.
    std::fflush(stdout);
    return 0;
}

int peakMemory(const QString &programFolder)
{
    auto window = Window::open(programFolder, {});
    if (!window)
        return 1;
    Window::dealWord(*window, 1, "foto.jpg");
    const long idle = statusKiB("VmRSS");
    // Lowers the high-water mark to the present size, so that it reads the
    // peak of showing the picture alone.
    if (!(std::ofstream("/proc/self/clear_refs") << "5"))
        return 1;
    if (!Window::showWord(*window, 1, QSize(4000, 3000)))
        return 1;
    const long peak = statusKiB("VmHWM");
    std::printf("%ld %ld\n", idle, peak);
    return idle > 0 && peak > 0 ? 0 : 1;
}

// The same for whatever size foto.jpg is, decoded by the worker when it is
// too large for a frame; prints its size too.
int picturePeak(const QString &programFolder)
{
    auto window = Window::open(programFolder, {});
    if (!window)
        return 1;
    Window::dealWord(*window, 1, "foto.jpg");
    const long idle = statusKiB("VmRSS");
    // The temporary stream is closed at the end of the condition, so the reset is written before
    // the picture is shown.
    if (!(std::ofstream("/proc/self/clear_refs") << "5"))
        return 1;
    const QSize shown = Window::showWordAnySize(*window, 1);
    const long peak = statusKiB("VmHWM");
    std::printf("%ld %ld %d %d\n", idle, peak, shown.width(), shown.height());
    // The line is printed even on failure; an empty QSize then reads as "-1 -1" and the exit code
    // is 1.
    return idle > 0 && peak > 0 && !shown.isEmpty() ? 0 : 1;
}

} // namespace

int run(const QString &mode, const QString &programFolder)
{
    if (mode == QLatin1String("start-up"))
        return startUp(programFolder);
    if (mode == QLatin1String("peak-memory"))
        return peakMemory(programFolder);
    if (mode == QLatin1String("picture-peak"))
        return picturePeak(programFolder);
    return 2;
}

Child::Child(const QString &mode, const QString &programFolder)
{
    m_process.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--probe"), mode, programFolder});
}

Child::~Child()
{
    // Gives the probe ten minutes to end by itself before killing it; the second wait collects the
    // killed process.
    if (!m_process.waitForFinished(600000))
        m_process.kill();
    m_process.waitForFinished();
}

QByteArray Child::firstLine()
{
    // A line may arrive in pieces, so this waits until a whole one is there. A wait fails when the
    // process ends or stays silent for ten minutes.
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(600000))
            return {};
    return m_process.readLine().trimmed();
}

QByteArray Child::errorOutput()
{
    // Does not wait: it takes what has been received so far, and a second call returns only what
    // came later.
    return m_process.readAllStandardError();
}

} // namespace Probe
