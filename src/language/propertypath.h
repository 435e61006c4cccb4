#pragma once

#include <QObjectList>
#include <QString>
#include <QStringView>

// A window whose components are not its Qt children alone: it lists what it
// owns, in creation order, whichever panel each control sits on.
class ComponentOwner
{
public:
    virtual ~ComponentOwner() = default;
    virtual QObjectList ownedComponents() const = 0;
};

// Paths such as "Principale.Esci.Caption": the first segment names the root
// (the window), every later one but the last a component owned by the one
// before it, and the last one a property.
namespace PropertyPath {

// What `owner` owns, in creation order: a ComponentOwner what it lists;
// anything else owns nothing.
QObjectList components(const QObject *owner);

// Sets the text property that `path`, from `root`, names to `value`. A path
// that does not start with the root's name or does not lead to a writable
// text property, or an empty value, changes nothing. Returns whether the
// property was set.
bool apply(QObject *root, QStringView path, const QString &value);

} // namespace PropertyPath
