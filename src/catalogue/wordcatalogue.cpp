#include "catalogue/wordcatalogue.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>

bool TWordCatalogue::isPictureName(const QByteArray &name)
{
    return name.size() >= 4 && qstrnicmp(name.constData() + name.size() - 4, ".jpg", 4) == 0;
}

void TWordCatalogue::fill(const ProgramFiles &files)
{
    m_files = files;
    m_names.clear();
    m_starts.clear();
    // readdir keeps the names' bytes and the directory's own order; Qt's
    // listings would decode the names and may sort them.
    const QByteArray folder = files.pictures().native;
    DIR *dir = opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent *entry = readdir(dir)) {
        const auto name = QByteArray::fromRawData(entry->d_name, qsizetype(std::strlen(entry->d_name)));
        if (!isPictureName(name))
            continue;
        m_starts.push_back(m_names.size());
        m_names.append(name);
        m_names.append('\0');
    }
    closedir(dir);
    if (m_nameOrder) // each name ends in its NUL, so strcmp sees it whole
        std::sort(m_starts.begin(), m_starts.end(), [this](qsizetype a, qsizetype b) {
            return std::strcmp(m_names.constData() + a, m_names.constData() + b) < 0;
        });
}

PictureName TWordCatalogue::at(qsizetype i) const
{
    const qsizetype start = m_starts.at(size_t(i));
    // A file name holds no NUL: each ends at its own, wherever it lies.
    return PictureName::fromBytes(m_names.mid(start, qsizetype(std::strlen(m_names.constData() + start))));
}

QList<PictureName> TWordCatalogue::entries() const
{
    QList<PictureName> out;
    out.reserve(count());
    for (qsizetype i = 0; i < count(); ++i)
        out.append(at(i));
    return out;
}
