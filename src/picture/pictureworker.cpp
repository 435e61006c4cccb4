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

void PictureWorker::prepare(const QList<FilePath> &paths)
{
    {
        std::lock_guard lock(m_mutex);
        m_paths = paths;
        m_next = 0;
        m_job.request_stop(); // the file under way, if any
        if (!m_thread.joinable() && !paths.isEmpty()) // no thread before there is work
            m_thread = std::jthread([this](std::stop_token quit) { run(std::move(quit)); });
    }
    m_wake.notify_all();
}

void PictureWorker::checkLater(const FilePath &path, qint64 dueNs)
{
    {
        std::lock_guard lock(m_mutex);
        m_checks.removeIf([&](const auto &check) { return check.first == path; });
        m_checks.append({path, dueNs});
        m_newCheck = true;
        if (!m_thread.joinable())
            m_thread = std::jthread([this](std::stop_token quit) { run(std::move(quit)); });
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
    m_idle.wait(lock, [this] { return !m_busy && m_next >= m_paths.size(); });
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
    const auto workCame = [this] { return m_next < m_paths.size() || m_newCheck; };
    for (;;) {
        // The deal's pictures first, then the checks that are due.
        std::optional<FilePath> next;
        while (!quit.stop_requested() && !next) {
            if (m_next < m_paths.size()) {
                next = m_paths[m_next++];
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
        lock.unlock();
        m_cache->prepare(path, job);
        lock.lock();
        m_busy = false;
        if (m_next >= m_paths.size())
            m_idle.notify_all();
    }
}
