#pragma once

#include <QObjectList>
#include <QString>
#include <QStringView>
#include <functional>

// A window whose components are not its Qt children alone: it lists what it
// owns, in creation order, whichever panel each control sits on.
class ComponentOwner
{
public:
    virtual ~ComponentOwner() = default;
    virtual QObjectList ownedComponents() const = 0;
};

// Paths such as "Principale.Esci.Caption": every segment but the last names a
// component owned by the one before it (the first one among the application's
// windows), the last one names a property.
namespace PropertyPath {

// Where the first segment is looked for. The program installs a list of its
// top-level windows; without one, no path resolves.
using WindowList = std::function<QObjectList()>;
void setWindowList(WindowList windows);

// What `owner` owns, in creation order: the application owns its windows, a
// ComponentOwner what it lists; anything else owns nothing.
QObjectList components(const QObject *owner);

// Sets the text property that `path` names to `value`. A path that does not
// lead to a writable text property, or an empty value, changes nothing.
// Returns whether the property was set.
bool apply(QStringView path, const QString &value);

} // namespace PropertyPath
