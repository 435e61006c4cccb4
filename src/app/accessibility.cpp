#include "app/accessibility.h"

#include "app/controls.h"
#include "app/jpegimage.h"

#include <QAccessibleWidget>

namespace {

class AccessibleControl : public QAccessibleWidget
{
public:
    AccessibleControl(QWidget *w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    // Asked each time: Qt keeps an interface from the panel's first event,
    // which may come before its window gives it its role.
    QAccessible::Role role() const override
    {
        if (auto *panel = qobject_cast<TPanel *>(widget()))
            return panel->accessibleRole();
        return QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            if (auto *panel = qobject_cast<TPanel *>(widget()))
                s = panel->caption();
        return s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // A stripe of the flag that the first one stands for is not a
        // control of its own to a reader.
        if (auto *shape = qobject_cast<TShape *>(widget()); shape && shape->partOf())
            s.invisible = true;
        // A tile is a toggle: picked up, or not. Readers tell a change of
        // its checked state, and not one of pressed.
        if (auto *panel = qobject_cast<TPanel *>(widget()); panel && panel->dragMode() == TPanel::DragMode::Automatic) {
            s.checkable = true;
            s.checked = panel->picked();
        }
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (role() == QAccessible::Button && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &action) override
    {
        if (action != pressAction() || !actionNames().contains(action)) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // What a click does, asked of the control itself: a reader's press
        // is no mouse.
        if (auto *panel = qobject_cast<TPanel *>(widget()))
            panel->activate();
        else if (auto *shape = qobject_cast<TShape *>(widget()))
            shape->activate();
    }
};

QAccessibleInterface *controlInterface(const QString &className, QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    if (!w)
        return nullptr;
    if (className == QLatin1String("TPanel"))
        return new AccessibleControl(w, static_cast<TPanel *>(w)->accessibleRole());
    if (className == QLatin1String("TShape"))
        return new AccessibleControl(w, QAccessible::Button);
    if (className == QLatin1String("TJPEGImage"))
        return new AccessibleControl(w, QAccessible::Graphic);
    return nullptr;
}

} // namespace

namespace Accessibility {

void install()
{
    static const bool installed = (QAccessible::installFactory(controlInterface), true);
    (void)installed;
}

} // namespace Accessibility
