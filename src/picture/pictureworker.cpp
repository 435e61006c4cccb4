#include "picture/pictureworker.h"

#include <chrono>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

PictureWorker::PictureWorker(std::shared_ptr<PictureCache> cache, int nice) : m_cache(std::move(cache)), m_nice(nice)
{
    m_cache->setUnsettledListener([this](const FilePath &path, qint64 dueNs) { checkLater(path, dueNs); });
}

PictureWorker::~PictureWorker()
{
    m_cache->setUnsettledListener({}); // no call into this object from now on
    m_thread.request_stop(); // wakes the thread and stops the file under way
} // m_thread joins it as it goes

void PictureWorker::start()
{
    if (!m_thread.joinable()) // no thread before there is work
        m_thread = std::jthread([this](std::stop_token quit) { run(std::move(quit)); });
}

void PictureWorker::prepare(const QList<FilePath> &paths)
{
    {
        std::lock_guard lock(m_mutex);
        m_paths = paths;
        m_next = 0;
        m_currentFromList = false; // of the list before
        if (!m_currentFirst)
            m_job.request_stop(); // the file under way, if any
        if (!paths.isEmpty())
            start();
    }
    m_wake.notify_all();
}

void PictureWorker::setReadyListener(Ready ready)
{
    std::lock_guard lock(m_mutex);
    m_ready = std::move(ready);
}

void PictureWorker::decodeFirst(const FilePath &path)
{
    {
        std::lock_guard lock(m_mutex);
        m_first = path;
        if (m_busy && m_current == path && !path.isEmpty()) {
            // Under way already: it goes on, and tells when it is done.
            m_currentFirst = true;
            m_first = FilePath();
        } else if (m_busy && (m_currentFirst || !path.isEmpty())) {
            m_job.request_stop();
            // Done again after the first.
            if (m_currentFromList)
                --m_next;
            else if (!m_currentFirst)
                m_checks.append({m_current, 0});
            m_currentFirst = false;
        }
        if (!m_first.isEmpty())
            start();
    }
    m_wake.notify_all();
}

int PictureWorker::firstProgress() const
{
    std::lock_guard lock(m_mutex);
    return m_currentFirst ? m_progress.load(std::memory_order_relaxed) : 0;
}

void PictureWorker::checkLater(const FilePath &path, qint64 dueNs)
{
    {
        std::lock_guard lock(m_mutex);
        m_checks.removeIf([&](const auto &check) { return check.first == path; });
        m_checks.append({path, dueNs});
        m_newCheck = true;
        start();
    }
    m_wake.notify_all();
}

std::optional<FilePath> PictureWorker::takeDueCheck(qint64 *waitNs)
{
    *waitNs = 0;
    if (m_checks.isEmpty())
        return std::nullopt;
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    const qint64 now = qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    qsizetype first = 0;
    for (qsizetype i = 1; i < m_checks.size(); ++i)
        if (m_checks[i].second < m_checks[first].second)
            first = i;
    if (m_checks[first].second > now) {
        *waitNs = m_checks[first].second - now;
        return std::nullopt;
    }
    return m_checks.takeAt(first).first;
}

void PictureWorker::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_busy && m_next >= m_paths.size() && m_first.isEmpty(); });
}

void PictureWorker::run(std::stop_token quit)
{
    if (m_nice > 0)
        ::setpriority(PRIO_PROCESS, ::gettid(), m_nice);
    // Called on the quitting thread, which holds no lock of ours.
    const std::stop_callback stopTheFile(quit, [this] {
        std::lock_guard lock(m_mutex);
        m_job.request_stop();
    });

    std::unique_lock lock(m_mutex);
    const auto workCame = [this] { return !m_first.isEmpty() || m_next < m_paths.size() || m_newCheck; };
    for (;;) {
        // The picture shown first, then the deal's, then the checks that are due.
        std::optional<FilePath> next;
        bool fromList = false, first = false;
        while (!quit.stop_requested() && !next) {
            if (!m_first.isEmpty()) {
                next = std::exchange(m_first, FilePath());
                first = true;
                break;
            }
            if (m_next < m_paths.size()) {
                next = m_paths[m_next++];
                fromList = true;
                break;
            }
            m_newCheck = false;
            qint64 waitNs = 0;
            next = takeDueCheck(&waitNs);
            if (next)
                break;
            if (waitNs > 0)
                m_wake.wait_for(lock, quit, std::chrono::nanoseconds(waitNs), workCame);
            else
                m_wake.wait(lock, quit, workCame);
        }
        // Seen under the lock: a quit asked after this stops the new file.
        if (quit.stop_requested())
            return;
        const FilePath path = *next;
        m_job = std::stop_source();
        const std::stop_source job = m_job;
        m_busy = true;
        m_current = path;
        m_currentFromList = fromList;
        m_currentFirst = first;
        m_progress.store(0, std::memory_order_relaxed);
        lock.unlock();
        Prepared prepared{path, std::nullopt, nullptr};
        try {
            // The deal's and the checks work out the digest ahead.
            prepared.picture = m_cache->prepared(path, job, &m_progress, !first);
        } catch (...) {
            prepared.failure = std::current_exception(); // for the window to show
        }
        lock.lock();
        m_busy = false;
        const bool ready = m_currentFirst && !job.stop_requested();
        m_currentFirst = false;
        m_current = FilePath();
        if (ready && m_ready) {
            const Ready tell = m_ready;
            lock.unlock();
            tell(prepared);
            lock.lock();
        }
        if (m_next >= m_paths.size() && m_first.isEmpty())
            m_idle.notify_all();
    }
}
