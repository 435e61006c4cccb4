#pragma once

#include <QObject>
#include <QStringList>

// The translation component: applies a language file to a list of property
// paths such as "Principale.Esci.Caption".
class TLanguage : public QObject
{
    Q_OBJECT

public:
    explicit TLanguage(QObject *owner = nullptr);

    QString LanguageFile;
    QStringList Properties;

    void Translate();
};
