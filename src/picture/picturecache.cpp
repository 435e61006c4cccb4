#include "picture/picturecache.h"

#include "base/error.h"
#include "picture/jpegdecoder.h"
#include "picture/stretch.h"

#include <QCryptographicHash>

#include <ctime>
#include <thread>

namespace {

qint64 nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

PictureCache::PictureCache(qsizetype budget, Decoder decoder, qint64 settleNs)
    : m_decode(decoder ? std::move(decoder)
                       : Decoder([](const QByteArray &bytes, const std::atomic_bool *cancel) {
                             return JpegDecoder::decode(bytes, cancel);
                         })),
      m_budget(budget),
      m_settleNs(settleNs)
{
}

QByteArray PictureCache::digest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_256);
}

bool PictureCache::Entry::fits(QSize area) const
{
    return !shown.isStretched() || shown.area == area;
}

ShownPicture PictureCache::picture(const FilePath &path, QSize area)
{
    return *fetch(path, area, nullptr, false);
}

void PictureCache::prepare(const FilePath &path, QSize area, const std::atomic_bool *cancel)
{
    try {
        fetch(path, area, cancel, true);
    } catch (const Error &) {
        // Not kept: the hover opens and reads the file itself and raises it.
    } catch (const JpegDecoder::Cancelled &) {
    }
}

std::optional<ShownPicture> PictureCache::kept(const QByteArray &path, QSize area, const QByteArray &digest) const
{
    std::lock_guard lock(m_mutex);
    const qsizetype i = find(path);
    if (i < 0 || m_entries[i].failed || m_entries[i].shown.digest != digest || !m_entries[i].fits(area))
        return std::nullopt;
    return m_entries[i].shown;
}

qsizetype PictureCache::cost() const
{
    std::lock_guard lock(m_mutex);
    qsizetype total = 0;
    for (const Entry &e : m_entries)
        total += e.cost();
    return total;
}

int PictureCache::contentReads() const
{
    std::lock_guard lock(m_mutex);
    return m_reads;
}

qsizetype PictureCache::find(const QByteArray &path) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].path == path)
            return i;
    return -1;
}

ShownPicture PictureCache::use(const Entry &entry)
{
    if (entry.failed)
        throw EJPEGException(entry.failure);
    return entry.shown;
}

void PictureCache::keep(Entry entry)
{
    const qsizetype old = find(entry.path);
    if (old >= 0)
        m_entries.removeAt(old);
    m_entries.prepend(std::move(entry));
    // The newest entry stays even when it alone is over the budget.
    qsizetype cost = 0;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        cost += m_entries[i].cost();
        if (i > 0 && cost > m_budget) {
            m_entries.remove(i, m_entries.size() - i);
            break;
        }
    }
}

std::optional<ShownPicture> PictureCache::fetch(const FilePath &path, QSize area, const std::atomic_bool *cancel,
                                                bool background)
{
    const PictureFile::Identity identity = PictureFile::identify(path);
    std::unique_lock lock(m_mutex);
    while (m_decoding.count(path.native)) {
        if (background)
            return std::nullopt; // the hover has it in hand
        m_decoded.wait(lock);
    }
    const qsizetype kept = find(path.native);
    if (kept >= 0) {
        const Entry &e = m_entries[kept];
        if (e.trusted && e.identity == identity && e.fits(area)) {
            m_entries.move(kept, 0);
            return use(m_entries.first());
        }
    }
    const bool keptBefore = kept >= 0;
    m_decoding.insert(path.native);
    ++m_reads;
    lock.unlock();

    struct Done
    {
        PictureCache *cache;
        const QByteArray &path;
        ~Done()
        {
            {
                std::lock_guard lock(cache->m_mutex);
                cache->m_decoding.erase(path);
            }
            cache->m_decoded.notify_all();
        }
    } done{this, path.native};

    const qint64 started = nowNs();
    PictureFile::Identity read;
    QByteArray bytes = PictureFile::read(path, &read);
    Entry entry;
    entry.path = path.native;
    entry.identity = identity;
    // The same file, unchanged while it was read, and too old to be written
    // again within the same time stamp: the identity stands for these bytes.
    entry.trusted = read == identity && started - identity.changedNs >= m_settleNs;
    entry.shown.size = QSize(0, 0);

    // The same content kept already (a touched or copied file) needs no
    // decode. With nothing kept for the path the digest cannot match, so for
    // a hover it is worked out beside the decode, which then shows no later.
    bool known = false;
    const auto look = [&] {
        entry.shown.digest = digest(bytes);
        std::lock_guard lock(m_mutex);
        const qsizetype i = find(path.native);
        known = i >= 0 && m_entries[i].shown.digest == entry.shown.digest && m_entries[i].fits(area);
    };
    QImage decoded;
    const auto decode = [&] {
        try {
            if (!bytes.isEmpty())
                decoded = m_decode(bytes, cancel);
        } catch (const EJPEGException &e) {
            entry.failed = true;
            entry.failure = e.message();
        }
    };
    if (keptBefore || background) {
        look();
        lock.lock();
        if (const qsizetype i = find(path.native); known && i >= 0) {
            m_entries[i].identity = entry.identity;
            m_entries[i].trusted = entry.trusted;
            m_entries.move(i, 0);
            const Entry same = m_entries.first();
            lock.unlock(); // before `done` takes the lock
            return use(same);
        }
        lock.unlock();
        decode();
    } else {
        std::jthread digesting(look);
        decode();
    }
    bytes = QByteArray(); // gone before the picture is kept, for the peak

    entry.shown.size = decoded.size();
    if (Stretch::worthShrinking(decoded.size(), area)) {
        entry.shown.area = area;
        decoded = Stretch::toArea(decoded, area);
    }
    entry.shown.picture = std::move(decoded);
    lock.lock();
    keep(entry);
    lock.unlock();
    return use(entry);
}
