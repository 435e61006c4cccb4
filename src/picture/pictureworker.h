#pragma once

#include "base/filepath.h"
#include "picture/picturecache.h"

#include <QList>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Decodes the pictures of the dealt words into the cache ahead of the first
// hover over their rows: one at a time, in the order given, on one thread of
// low priority. Nobody ever waits for its work: a picture asked for while
// the worker is on it is taken over by the asker (see PictureCache).
class PictureWorker
{
public:
    explicit PictureWorker(std::shared_ptr<PictureCache> cache);
    // Cancels the file under way and joins the thread. Its priority is low
    // yet not idle, so even on a busy machine it gets a turn within tens of
    // milliseconds, and reading, digesting and decoding all look at the
    // cancel flag often.
    ~PictureWorker();
    PictureWorker(const PictureWorker &) = delete;
    PictureWorker &operator=(const PictureWorker &) = delete;

    // Replaces whatever is left to do with `paths`; the file under way, if
    // any, is given up.
    void prepare(const QList<FilePath> &paths);

    // Returns once everything handed over is done or given up.
    void waitUntilIdle();

private:
    void run();

    std::shared_ptr<PictureCache> m_cache;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    QList<FilePath> m_paths;
    qsizetype m_next = 0;
    bool m_busy = false;
    bool m_quit = false;
    // For the file under way: set by a new list, by quitting, or by the
    // cache when a hover takes the file over.
    std::atomic_bool m_cancel = false;
    std::thread m_thread; // started with the first work
};
