#include "picture/pictureworker.h"

#include <pthread.h>
#include <sched.h>

PictureWorker::PictureWorker(PictureCache &cache, std::function<void(const QByteArray &)> prepared)
    : m_cache(cache), m_prepared(std::move(prepared)), m_thread([this] { run(); })
{
}

PictureWorker::~PictureWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        m_cancel = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void PictureWorker::prepare(const QList<FilePath> &paths, QSize area)
{
    {
        std::lock_guard lock(m_mutex);
        m_paths = paths;
        m_next = 0;
        m_area = area;
        ++m_generation;
        m_cancel = true; // cleared when the worker takes up the new list
    }
    m_wake.notify_all();
}

void PictureWorker::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_busy && m_next >= m_paths.size(); });
}

void PictureWorker::run()
{
    // Only what no other thread wants: the window's thread keeps its core.
    sched_param idle{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);

    quint64 generation = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || m_next < m_paths.size(); });
        if (m_quit)
            return;
        if (generation != m_generation) {
            generation = m_generation;
            m_cancel = false;
        }
        const FilePath path = m_paths[m_next++];
        const QSize area = m_area;
        m_busy = true;
        lock.unlock();
        m_cache.prepare(path, area, &m_cancel);
        if (m_prepared && !m_cancel)
            m_prepared(path.native);
        lock.lock();
        m_busy = false;
        if (m_next >= m_paths.size())
            m_idle.notify_all();
    }
}
