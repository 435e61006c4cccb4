#include "language/propertypath.h"

#include "base/textmatch.h"

#include <QCoreApplication>
#include <QMetaProperty>

namespace PropertyPath {

namespace {

WindowList &windowList()
{
    static WindowList list;
    return list;
}

QObject *component(const QObject *owner, QStringView name)
{
    for (QObject *c : components(owner))
        if (TextMatch::sameName(c->objectName(), name))
            return c;
    return nullptr;
}

// A class's own property hides an inherited one of the same name, so the
// search starts at the most derived class.
QMetaProperty property(const QObject *target, QStringView name)
{
    const QMetaObject *meta = target->metaObject();
    for (int i = meta->propertyCount() - 1; i >= 0; --i) {
        const QMetaProperty p = meta->property(i);
        if (TextMatch::sameName(QString::fromLatin1(p.name()), name))
            return p;
    }
    return {};
}

} // namespace

void setWindowList(WindowList windows)
{
    windowList() = std::move(windows);
}

QObjectList components(const QObject *owner)
{
    if (owner == QCoreApplication::instance())
        return windowList() ? windowList()() : QObjectList();
    if (auto *window = dynamic_cast<const ComponentOwner *>(owner))
        return window->ownedComponents();
    // A panel holds controls but owns none: the window owns them all.
    return {};
}

bool apply(QStringView path, const QString &value)
{
    path = TextMatch::trimmed(path);
    if (path.isEmpty())
        return false;
    QObject *current = QCoreApplication::instance();
    for (qsizetype dot; current && (dot = path.indexOf(u'.')) >= 0;) {
        current = component(current, TextMatch::trimmed(path.first(dot)));
        path = TextMatch::trimmed(path.sliced(dot + 1));
    }
    if (!current || value.isEmpty())
        return false;
    const QMetaProperty p = property(current, path);
    // Only text properties take a text; no path of the game names another kind.
    if (!p.isValid() || !p.isWritable() || p.metaType().id() != QMetaType::QString)
        return false;
    return p.write(current, value);
}

} // namespace PropertyPath
