#pragma once

#include "catalogue/picturename.h"

#include <QList>
#include <QString>
#include <vector>

// The game's vocabulary: the picture files of the program's pictures folder,
// listed once at start-up in the order the directory returns them.
class TWordCatalogue
{
public:
    // Replaces the entries with the listing of the pictures folder.
    // A missing or unreadable folder gives no entries and no error.
    void fill(const ProgramFiles &files);
    void fill(const FilePath &programFolder) { fill(ProgramFiles(programFolder)); }
    void fill(const QString &programFolder) { fill(FilePath::fromText(programFolder)); }
    // The pictures folder of the last fill, as shown in messages.
    QString picturesFolder() const { return m_files.pictures().display; }

    qsizetype count() const { return qsizetype(m_starts.size()); }
    PictureName at(qsizetype i) const;
    QList<PictureName> entries() const;

    static bool isPictureName(const QByteArray &name);

private:
    ProgramFiles m_files;
    // All names in one buffer, each followed by a NUL, decoded only when read:
    // a folder of thousands of pictures costs a few allocations, not two per name.
    QByteArray m_names;
    std::vector<qsizetype> m_starts;
};
