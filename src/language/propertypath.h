#pragma once

#include <QObjectList>
#include <QString>
#include <QStringView>

// Paths such as "Principale.Esci.Caption": every segment but the last names a
// component owned by the one before it (the first one among the application's
// windows), the last one names a property.
namespace PropertyPath {

// What `owner` owns, in creation order; the application owns its windows.
QObjectList components(const QObject *owner);

// Sets the text property that `path` names to `value`. A path that does not
// lead to a writable text property, or an empty value, changes nothing.
// Returns whether the property was set.
bool apply(QStringView path, const QString &value);

} // namespace PropertyPath
