#include "app/startup.h"

#include "app/principale.h"
#include "app/services.h"

#include <QApplication>
#include <QIcon>

namespace Startup {

FilePath programFolder()
{
    return executableFolder();
}

int run(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quiravo"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QApplication::setDesktopFileName(QStringLiteral("org.quiravo.Quiravo"));
    QIcon icon(QStringLiteral(":/icons/quiravo-128.png"));
    icon.addFile(QStringLiteral(":/icons/quiravo-32.png"), QSize(32, 32));
    QApplication::setWindowIcon(icon);

    TPrincipale window(standardServices(), programFolder());
    window.showMaximized();
    return app.exec();
}

} // namespace Startup
