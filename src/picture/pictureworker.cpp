#include "picture/pictureworker.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <pthread.h>
#include <sched.h>

// Everything the thread uses, alive as long as either side needs it.
struct PictureWorker::Shared
{
    std::shared_ptr<PictureCache> cache;
    std::function<void(const QByteArray &)> prepared;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    QList<FilePath> paths;
    qsizetype next = 0;
    QSize area;
    bool busy = false;
    bool quit = false;
    quint64 generation = 0;
    std::atomic_bool cancel = false;

    void run();
};

PictureWorker::PictureWorker(std::shared_ptr<PictureCache> cache, std::function<void(const QByteArray &)> prepared)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->cache = std::move(cache);
    m_shared->prepared = std::move(prepared);
}

PictureWorker::~PictureWorker()
{
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->quit = true;
        m_shared->cancel = true;
        m_shared->prepared = nullptr;
    }
    m_shared->wake.notify_all();
}

void PictureWorker::prepare(const QList<FilePath> &paths, QSize area)
{
    if (!m_started) { // no thread before there is work
        m_started = true;
        std::thread([shared = m_shared] { shared->run(); }).detach();
    }
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->paths = paths;
        m_shared->next = 0;
        m_shared->area = area;
        ++m_shared->generation;
        m_shared->cancel = true; // cleared when the worker takes up the new list
    }
    m_shared->wake.notify_all();
}

void PictureWorker::waitUntilIdle()
{
    std::unique_lock lock(m_shared->mutex);
    m_shared->idle.wait(lock, [this] { return !m_shared->busy && m_shared->next >= m_shared->paths.size(); });
}

void PictureWorker::Shared::run()
{
    // Only what no other thread wants: the window's thread keeps its core.
    sched_param lowest{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &lowest);

    quint64 taken = 0;
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return quit || next < paths.size(); });
        if (quit)
            return;
        if (taken != generation) {
            taken = generation;
            cancel = false;
        }
        const FilePath path = paths[next++];
        const QSize size = area;
        busy = true;
        lock.unlock();
        cache->prepare(path, size, &cancel);
        lock.lock();
        // Under the lock, so that the owner cannot go while it is called.
        if (prepared && !cancel)
            prepared(path.native);
        busy = false;
        if (next >= paths.size())
            idle.notify_all();
    }
}
