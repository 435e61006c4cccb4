#include "language/propertypath.h"

#include "base/textmatch.h"

#include <QMetaProperty>

namespace PropertyPath {

namespace {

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

QObjectList components(const QObject *owner)
{
    if (auto *window = dynamic_cast<const ComponentOwner *>(owner))
        return window->ownedComponents();
    // A panel holds controls but owns none: the window owns them all.
    return {};
}

bool apply(QObject *root, QStringView path, const QString &value)
{
    path = TextMatch::trimmed(path);
    if (path.isEmpty() || !root)
        return false;
    QObject *current = nullptr; // above the root
    for (qsizetype dot; (dot = path.indexOf(u'.')) >= 0;) {
        const QStringView name = TextMatch::trimmed(path.first(dot));
        current = current ? component(current, name) : TextMatch::sameName(root->objectName(), name) ? root : nullptr;
        if (!current)
            return false;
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
