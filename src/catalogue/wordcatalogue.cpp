/*
 * Lists the .jpg names of the vocabulary's folder into one buffer and decodes a name when it is
 * asked for. fill() notes where each name starts and at() takes its end from the next start, so
 * m_names and m_starts must change together.
 */
#include "catalogue/wordcatalogue.h"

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
        // A view of readdir's own buffer, valid until the next call; the append below makes the
        // lasting copy.
        const auto name = QByteArray::fromRawData(entry->d_name, qsizetype(std::strlen(entry->d_name)));
        if (!isPictureName(name))
            continue;
        m_starts.push_back(m_names.size());
        m_names.append(name);
        m_names.append('\0');
    }
    closedir(dir);
}

PictureName TWordCatalogue::at(qsizetype i) const
{
    const qsizetype start = m_starts.at(size_t(i));
    const qsizetype end = size_t(i) + 1 < m_starts.size() ? m_starts[size_t(i) + 1] : m_names.size();
    // The NUL is left off: with "a.jpg" and "b.jpg" the starts are 0 and 6, so entry 0 takes 5
    // bytes.
    return PictureName::fromBytes(m_names.mid(start, end - 1 - start));
}

QList<PictureName> TWordCatalogue::entries() const
{
    QList<PictureName> out;
    out.reserve(count());
    for (qsizetype i = 0; i < count(); ++i)
        out.append(at(i));
    return out;
}
