#pragma once

#include "base/filepath.h"
#include "picture/picturecache.h"

#include <QList>
#include <QSize>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Decodes the pictures of the dealt words into the cache ahead of the first
// hover over their rows: one at a time, in the order given, on one thread of
// the lowest priority, so that the window never waits for it except for a
// picture it is asked for while the worker is decoding it.
class PictureWorker
{
public:
    // `prepared` is called on the worker's thread after each file it has
    // finished, with the file's path.
    explicit PictureWorker(PictureCache &cache, std::function<void(const QByteArray &path)> prepared = {});
    // Cancels the decode under way and returns without waiting for it to
    // finish, however large the picture.
    ~PictureWorker();
    PictureWorker(const PictureWorker &) = delete;
    PictureWorker &operator=(const PictureWorker &) = delete;

    // Replaces whatever is left to do with `paths`, for a picture area of
    // `area`; the decode under way, if any, is given up.
    void prepare(const QList<FilePath> &paths, QSize area);

    // Returns once everything handed over is done or given up.
    void waitUntilIdle();

private:
    void run();

    PictureCache &m_cache;
    std::function<void(const QByteArray &)> m_prepared;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    QList<FilePath> m_paths;
    qsizetype m_next = 0;
    QSize m_area;
    bool m_busy = false;
    bool m_quit = false;
    quint64 m_generation = 0;
    std::atomic_bool m_cancel = false;
    std::thread m_thread; // last, so that it starts on everything above
};
