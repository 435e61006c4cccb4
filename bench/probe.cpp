#include "probe.h"

#include "window.h"

#include <QCoreApplication>

#include <cstdio>

namespace Probe {

namespace {

int startUp(const QString &programFolder)
{
    TPrincipale window(programFolder);
    if (!Window::showAndPaint(window))
        return 1;
    std::printf("shown\n");
    std::fflush(stdout);
    return 0;
}

} // namespace

int run(const QString &mode, const QString &programFolder)
{
    if (mode == QLatin1String("start-up"))
        return startUp(programFolder);
    return 2;
}

Child::Child(const QString &mode, const QString &programFolder)
{
    m_process.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--probe"), mode, programFolder});
}

Child::~Child()
{
    if (!m_process.waitForFinished(120000))
        m_process.kill();
    m_process.waitForFinished();
}

QByteArray Child::firstLine()
{
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(120000))
            return {};
    return m_process.readLine().trimmed();
}

QByteArray Child::errorOutput()
{
    return m_process.readAllStandardError();
}

} // namespace Probe
