#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// Figures that need a fresh process are read by running this program again
// as a probe:
//   quiravo_bench --probe start-up <program folder>
//       prints "shown" once the main window has been painted maximised.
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
