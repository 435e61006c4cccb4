#include "picture/picturecache.h"

#include "picture/jpegdecoder.h"

QImage PictureCache::picture(const QByteArray &path, const QByteArray &bytes)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].path != path)
            continue;
        if (m_entries[i].bytes == bytes) {
            m_entries.move(i, 0);
            return m_entries.first().picture;
        }
        m_entries.removeAt(i); // the file changed
        break;
    }

    const QImage picture = JpegDecoder::decode(bytes);
    m_entries.prepend({path, bytes, picture});
    // The newest entry stays even when it alone is over the budget.
    qsizetype cost = 0;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        cost += m_entries[i].cost();
        if (i > 0 && cost > m_budget) {
            m_entries.remove(i, m_entries.size() - i);
            break;
        }
    }
    return picture;
}
