#include "picture/picturecache.h"

#include "base/error.h"
#include "picture/jpegdecoder.h"

#include <QCryptographicHash>

#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

qint64 nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// A little past the settle, for the coarse clock file times are taken from.
constexpr qint64 kLateNs = 20'000'000;

} // namespace

// Files a job under its path for as long as it lives, whichever way it
// ends; takes the lock itself, so it must outlive every lock of the job.
class PictureCache::Claim
{
public:
    Claim(PictureCache &cache, const QByteArray &path, quint64 serial)
        : m_cache(cache), m_path(path), m_serial(serial)
    {
    }
    ~Claim()
    {
        std::lock_guard lock(m_cache.m_mutex);
        if (current())
            m_cache.m_jobs.erase(m_path);
    }
    Claim(const Claim &) = delete;
    Claim &operator=(const Claim &) = delete;

    // Whether no later job took the path over; under the lock.
    bool current() const
    {
        const auto job = m_cache.m_jobs.find(m_path);
        return job != m_cache.m_jobs.end() && job->second.serial == m_serial;
    }

private:
    PictureCache &m_cache;
    const QByteArray m_path; // by value: the caller's may be gone first
    quint64 m_serial;
};

PictureCache::PictureCache(qsizetype budget, Decoder decoder, qint64 settleNs)
    : m_decode(decoder ? std::move(decoder)
                       : Decoder([](const QByteArray &bytes, std::stop_token stop, JpegDecoder::Progress *progress) {
                             return JpegDecoder::decode(bytes, std::move(stop), progress);
                         })),
      m_budget(budget),
      m_settleNs(settleNs)
{
}

QByteArray PictureCache::digest(const QByteArray &bytes, std::stop_token stop)
{
    constexpr qsizetype chunk = 1024 * 1024;
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    for (qsizetype at = 0; at < bytes.size(); at += chunk) {
        if (stop.stop_requested())
            throw JpegDecoder::Cancelled();
        hash.addData(QByteArrayView(bytes).sliced(at, qMin(chunk, bytes.size() - at)));
    }
    return hash.result();
}

qsizetype PictureCache::budgetFor(qint64 available)
{
    return qsizetype(qBound<qint64>(kDefaultBudget, available / 4, kMaxBudget));
}

qsizetype PictureCache::machineBudget()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string name;
    qint64 kib = 0;
    std::string unit;
    while (meminfo >> name >> kib >> unit)
        if (name == "MemAvailable:")
            return budgetFor(kib * 1024);
    // Kernels before 3.14 have no MemAvailable: the free pages are less,
    // and never more, than what could be used.
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return budgetFor(qint64(pages) * pageSize);
    return kDefaultBudget;
}

QImage PictureCache::picture(const FilePath &path)
{
    return *fetch(path, std::stop_source(std::nostopstate), nullptr, true);
}

std::optional<QImage> PictureCache::quickPicture(const FilePath &path)
{
    // A kept picture costs a look at the file's identity alone, as picture().
    {
        const PictureFile::Identity identity = PictureFile::identify(path);
        std::lock_guard lock(m_mutex);
        if (const qsizetype i = find(path.native);
            i >= 0 && m_entries[i].trusted && m_entries[i].identity == identity) {
            m_entries.move(i, 0);
            return use(m_entries.first());
        }
    }
    PictureFile::Identity identity;
    const QByteArray head = PictureFile::readStart(path, kHeadBytes, &identity);
    const bool refusedAtOnce =
        identity.size > PictureFile::kMaxBytes || head.isEmpty() || !head.startsWith("\xFF\xD8");
    if (!refusedAtOnce) {
        if (qMax<qint64>(identity.size, head.size()) > kQuickBytes)
            return std::nullopt;
        const std::optional<JpegDecoder::Frame> frame = JpegDecoder::frameOf(head);
        // No frame header in a whole small file: the decoder refuses it as
        // soon as it has read it.
        if (frame ? JpegDecoder::workOf(*frame) > kQuickWork : head.size() == kHeadBytes)
            return std::nullopt;
    }
    return picture(path);
}

std::optional<QImage> PictureCache::prepared(const FilePath &path, std::stop_source job,
                                             JpegDecoder::Progress *progress, bool ahead)
{
    try {
        return fetch(path, std::move(job), progress, !ahead);
    } catch (const JpegDecoder::Cancelled &) {
        return std::nullopt;
    }
}

void PictureCache::prepare(const FilePath &path, std::stop_source job, JpegDecoder::Progress *progress)
{
    try {
        fetch(path, std::move(job), progress, false);
    } catch (const Error &) {
        // Not kept: the hover opens and reads the file itself and raises it.
    } catch (const JpegDecoder::Cancelled &) {
    }
}

std::optional<QImage> PictureCache::kept(const QByteArray &path) const
{
    std::lock_guard lock(m_mutex);
    const qsizetype i = find(path);
    if (i < 0 || m_entries[i].failed)
        return std::nullopt;
    return m_entries[i].picture;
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

QImage PictureCache::use(const Entry &entry)
{
    if (entry.failed)
        throw JpegDecoder::Refused(entry.failure, entry.why);
    return entry.picture;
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

std::optional<QImage> PictureCache::fetch(const FilePath &path, std::stop_source job, JpegDecoder::Progress *progress,
                                          bool shown)
{
    const bool background = job.stop_possible();
    const PictureFile::Identity identity = PictureFile::identify(path);
    quint64 serial = 0;
    {
        std::lock_guard lock(m_mutex);
        if (const qsizetype i = find(path.native);
            i >= 0 && m_entries[i].trusted && m_entries[i].identity == identity) {
            m_entries.move(i, 0);
            return use(m_entries.first());
        }
        if (const auto under = m_jobs.find(path.native); under != m_jobs.end()) {
            if (background)
                return std::nullopt; // in hand already
            under->second.stop.request_stop(); // taken over: the worker gives up
        }
        if (job.stop_requested())
            return std::nullopt;
        serial = ++m_serial;
        m_jobs[path.native] = Job{serial, job};
        ++m_reads;
    }
    const Claim claim(*this, path.native, serial);
    return load(path, identity, job.get_token(), background && !shown, claim, progress);
}

std::optional<QImage> PictureCache::load(const FilePath &path, const PictureFile::Identity &identity,
                                         std::stop_token stop, bool ahead, const Claim &claim,
                                         JpegDecoder::Progress *progress)
{
    const qint64 started = nowNs();
    PictureFile::Identity read;
    Entry entry;
    entry.path = path.native;
    entry.identity = identity;
    QByteArray bytes;
    try {
        bytes = PictureFile::read(path, &read, stop);
    } catch (const JpegDecoder::Refused &e) {
        // Too large: the same identity, its size among it, is refused again
        // whatever it holds, so it is not read again while it stays.
        entry.trusted = true;
        entry.failed = true;
        entry.failure = e.message();
        entry.why = e.why();
        std::lock_guard lock(m_mutex);
        if (claim.current())
            keep(entry);
        throw;
    }
    // The same file, unchanged while it was read, and too old to be written
    // again within the same time stamp: the identity stands for these bytes.
    entry.trusted = read == identity && started - identity.changedNs >= m_settleNs;

    // The digest is worked out only where it may save a decode: when the
    // path has something kept (a touched, copied or just written file), and
    // ahead of a show. A first show does no work that a bare decode does not.
    bool keptBefore = false;
    QByteArray keptBytes; // shown before, its digest not worked out yet
    {
        std::lock_guard lock(m_mutex);
        if (const qsizetype i = find(path.native); i >= 0) {
            keptBefore = true;
            if (m_entries[i].digest.isEmpty())
                keptBytes = m_entries[i].unsettled;
        }
    }
    if (keptBefore || ahead) {
        entry.digest = digest(bytes, stop);
        const QByteArray keptDigest = keptBytes.isNull() ? QByteArray() : digest(keptBytes, stop);
        std::lock_guard lock(m_mutex);
        if (const qsizetype i = find(path.native); i >= 0) {
            Entry &kept = m_entries[i];
            if (!keptDigest.isEmpty() && kept.digest.isEmpty() && kept.unsettled.isSharedWith(keptBytes)) {
                kept.digest = keptDigest;
                kept.unsettled = QByteArray();
            }
            if (kept.digest == entry.digest) {
                kept.identity = entry.identity;
                kept.trusted = entry.trusted;
                kept.unsettled = QByteArray();
                m_entries.move(i, 0);
                return use(m_entries.first());
            }
        }
    }

    try {
        if (!bytes.isEmpty())
            entry.picture = m_decode(bytes, stop, progress);
    } catch (const JpegDecoder::Refused &e) {
        entry.failed = true;
        entry.failure = e.message();
        entry.why = e.why();
    } catch (const EJPEGException &e) {
        entry.failed = true;
        entry.failure = e.message();
    }
    // A first show of a file just written: what it showed is proved later
    // by the digest of these bytes, not by decoding the file again.
    const bool unsettled = !entry.trusted && entry.digest.isEmpty() && !bytes.isEmpty();
    if (unsettled)
        entry.unsettled = bytes;
    bytes = QByteArray();
    bool kept = false;
    {
        std::lock_guard lock(m_mutex);
        if (claim.current()) { // else taken over: the later job keeps its own
            keep(entry);
            kept = true;
        }
    }
    if (kept && unsettled) {
        std::lock_guard lock(m_listenerMutex);
        if (m_unsettled)
            m_unsettled(path, identity.changedNs + m_settleNs + kLateNs);
    }
    return use(entry);
}

void PictureCache::setUnsettledListener(UnsettledListener listener)
{
    std::lock_guard lock(m_listenerMutex);
    m_unsettled = std::move(listener);
}
