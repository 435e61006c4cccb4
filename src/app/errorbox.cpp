#include "app/errorbox.h"

#include "base/error.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <new>

namespace ErrorBox {

namespace {

void showModalBox(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, kTitle, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

Reporter &reporter()
{
    static Reporter r = showModalBox;
    return r;
}

} // namespace

QString text(const QString &message)
{
    if (message.isEmpty() || message.back().unicode() <= u'.')
        return message;
    return message + QLatin1Char('.');
}

void setReporter(Reporter r)
{
    reporter() = r ? std::move(r) : Reporter(showModalBox);
}

void show(const QString &message)
{
    // A control holding the mouse would keep it through the modal box.
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    reporter()(text(message));
}

void guard(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const Error &e) {
        show(e.message());
    } catch (const std::bad_alloc &) {
        show(QStringLiteral("Out of memory"));
    } catch (const std::exception &e) {
        show(QString::fromUtf8(e.what()));
    }
}

} // namespace ErrorBox
