#pragma once

#include "catalogue/picturename.h"

#include <QList>

// The game's vocabulary: the picture files of the folder `immagini`, listed
// once at start-up in the order the directory returns them.
class TWordCatalogue
{
public:
    // Replaces the entries with the listing of programFolder + "immagini".
    // A missing or unreadable folder gives no entries and no error.
    void fill(const QString &programFolder);

    qsizetype count() const { return m_entries.size(); }
    const PictureName &at(qsizetype i) const { return m_entries.at(i); }
    const QList<PictureName> &entries() const { return m_entries; }

    static bool isPictureName(const QByteArray &name);

private:
    QList<PictureName> m_entries;
};
