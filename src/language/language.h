#pragma once

#include "base/filepath.h"
#include "language/praise.h"
#include "language/profile.h"

#include <QObject>
#include <QStringList>
#include <optional>

// The translation component: applies a language file to a list of property
// paths such as "Principale.Esci.Caption", from its owner, the window.
class TLanguage : public QObject
{
    Q_OBJECT

public:
    static inline const QString kSection = QStringLiteral("Translations");

    explicit TLanguage(QObject *owner = nullptr);

    FilePath LanguageFile;
    QStringList Properties;

    // Reads LanguageFile once and sets every path of Properties to its
    // value in the section "Translations". A missing file, key or value
    // changes nothing, and neither does a path that does not resolve.
    void Translate();

    // The language file as the last Translate read it, for its other
    // sections (reader texts, praise); read afresh if LanguageFile has
    // changed since.
    const Profile::Document &profile();
    // The praise of that file (Praise::of), worked out once for each read,
    // so that a bad voice in it is told once.
    const Praise::Words &praise();

private:
    Profile::Document m_profile;
    std::optional<Praise::Words> m_praise; // of m_profile
    FilePath m_profileFile;
    bool m_read = false;
};
