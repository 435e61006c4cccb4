#include "picture/pictureworker.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Low enough that the window's thread keeps its core, but not SCHED_IDLE:
// a thread of that class may wait seconds for a turn while other programs
// run, and then a quit would wait as long. A thread may always lower its own
// priority; raising it back needs a privilege, so it stays low for good.
constexpr int kNice = 10;

} // namespace

PictureWorker::PictureWorker(std::shared_ptr<PictureCache> cache) : m_cache(std::move(cache))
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

void PictureWorker::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_busy && m_next >= m_paths.size(); });
}

void PictureWorker::run()
{
    ::setpriority(PRIO_PROCESS, ::gettid(), kNice);

    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || m_next < m_paths.size(); });
        if (m_quit)
            return;
        const FilePath path = m_paths[m_next++];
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
