#include "app/errorbox.h"

#include "base/error.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QWindow>
#include <QWidget>
#include <new>

// Qt's implicit grab: the widget that took the last button press receives
// every mouse event until the release. Qt offers no public call to see or end
// it; this variable of its own is read and cleared in pressHolder() and
// endPressHold() alone, and a test pins what they do.
extern Q_WIDGETS_EXPORT QWidget *qt_button_down;

namespace ErrorBox {

QWidget *pressHolder()
{
    return qt_button_down;
}

namespace {

void endPressHold()
{
    qt_button_down = nullptr;
}

// Once the press's grab is gone Qt delivers a move with a button held to no
// widget at all; the pointer must still reach the control under it, as it
// does when no button is held, until the button comes up.
class FreedPress : public QObject
{
public:
    static void start()
    {
        static FreedPress *active = nullptr;
        if (!active)
            qApp->installEventFilter(active = new FreedPress(&active));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() == Qt::NoButton || QWidget::mouseGrabber() || pressHolder()) {
            finish();
            return false;
        }
        if (event->type() != QEvent::MouseMove || !qobject_cast<QWindow *>(watched))
            return false;
        QWidget *target = QApplication::widgetAt(mouse->globalPosition().toPoint());
        if (!target || !target->isEnabled())
            return true;
        QMouseEvent moved(QEvent::MouseMove, target->mapFromGlobal(mouse->globalPosition()),
                          mouse->scenePosition(), mouse->globalPosition(), Qt::NoButton, mouse->buttons(),
                          mouse->modifiers(), mouse->pointingDevice());
        QApplication::sendEvent(target, &moved);
        return true;
    }

private:
    explicit FreedPress(FreedPress **slot) : m_slot(slot) {}
    void finish()
    {
        *m_slot = nullptr;
        qApp->removeEventFilter(this);
        deleteLater();
    }

    FreedPress **m_slot;
};

void showModalBox(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, kTitle, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // Messages carry file names, which may look like markup.
    box.setTextFormat(Qt::PlainText);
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
    // A control holding the mouse would keep it through the modal box, and
    // after it every move would still go to the control pressed before.
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (pressHolder()) {
        endPressHold();
        FreedPress::start();
    }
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
