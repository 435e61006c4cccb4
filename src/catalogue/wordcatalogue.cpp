#include "catalogue/wordcatalogue.h"

#include <QFile>
#include <dirent.h>

bool TWordCatalogue::isPictureName(const QByteArray &name)
{
    return name.size() >= 4 && name.right(4).toLower() == ".jpg";
}

void TWordCatalogue::fill(const QString &programFolder)
{
    m_entries.clear();
    // readdir keeps the names' bytes and the directory's own order; Qt's
    // listings would decode the names and may sort them.
    const QByteArray folder = QFile::encodeName(programFolder + QStringLiteral("immagini"));
    DIR *dir = opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent *entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (isPictureName(name))
            m_entries.append(PictureName::fromBytes(name));
    }
    closedir(dir);
}
