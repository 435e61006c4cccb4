#pragma once

#include "base/filepath.h"

#include <QObject>
#include <QStringList>

// The translation component: applies a language file to a list of property
// paths such as "Principale.Esci.Caption".
class TLanguage : public QObject
{
    Q_OBJECT

public:
    static inline const QString kSection = QStringLiteral("Translations");

    explicit TLanguage(QObject *owner = nullptr);

    FilePath LanguageFile;
    QStringList Properties;

    // Sets every path of Properties to its value in the section
    // "Translations" of LanguageFile. A missing file, key or value changes
    // nothing, and neither does a path that does not resolve.
    void Translate();
};
