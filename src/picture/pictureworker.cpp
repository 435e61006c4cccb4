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
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        m_cancel = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void PictureWorker::prepare(const QList<FilePath> &paths)
{
    {
        std::lock_guard lock(m_mutex);
        m_paths = paths;
        m_next = 0;
        m_cancel = true; // the file under way; cleared as the next is taken
        if (!m_thread.joinable() && !paths.isEmpty()) // no thread before there is work
            m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_all();
}

void PictureWorker::checkLater(const FilePath &path, qint64 dueNs)
{
    {
        std::lock_guard lock(m_mutex);
        m_checks.removeIf([&](const auto &check) { return check.first == path; });
        m_checks.append({path, dueNs});
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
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

void PictureWorker::run()
{
    if (m_nice > 0)
        ::setpriority(PRIO_PROCESS, ::gettid(), m_nice);

    std::unique_lock lock(m_mutex);
    for (;;) {
        // The deal's pictures first, then the checks that are due.
        std::optional<FilePath> next;
        while (!m_quit && !next) {
            if (m_next < m_paths.size()) {
                next = m_paths[m_next++];
                break;
            }
            qint64 waitNs = 0;
            next = takeDueCheck(&waitNs);
            if (next)
                break;
            if (waitNs > 0)
                m_wake.wait_for(lock, std::chrono::nanoseconds(waitNs));
            else
                m_wake.wait(lock);
        }
        if (m_quit)
            return;
        const FilePath path = *next;
        m_cancel = false; // what set it was meant for the file before
        m_busy = true;
        lock.unlock();
        m_cache->prepare(path, &m_cancel);
        lock.lock();
        m_busy = false;
        if (m_next >= m_paths.size())
            m_idle.notify_all();
    }
}
