#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// Figures that need a fresh process (start-up from nothing, the peak memory
// of one picture) are read by running this program again as a probe:
//   quiravo_bench --probe start-up <program folder>
//       prints "shown" once the main window has been painted maximised;
//   quiravo_bench --probe peak-memory <program folder>
//       shows the folder's foto.jpg (4000 x 3000) and prints the resident
//       size while idle and the peak while showing it, in KiB;
//   quiravo_bench --probe picture-peak <program folder>
//       the same for a foto.jpg of any size, then its width and height.
namespace Probe {

// The probe's side: returns the process's exit code.
int run(const QString &mode, const QString &programFolder);

// The benchmark's side: one probe process.
class Child
{
public:
    Child(const QString &mode, const QString &programFolder);
    ~Child();
    // The probe's first line of output, without its end; empty when it fails.
    QByteArray firstLine();
    QByteArray errorOutput();

private:
    QProcess m_process;
};

} // namespace Probe
