#pragma once

#include "base/filepath.h"
#include "picture/picturecache.h"

#include <QList>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

// Decodes the pictures of the dealt words into the cache ahead of the first
// hover over their rows: one at a time, in the order given, on one thread of
// its own. Nobody ever waits for its work: a picture asked for while
// the worker is on it is taken over by the asker (see PictureCache).
class PictureWorker
{
public:
    // The priority of the worker's thread: the window's own. Measured with a
    // deal of ten photos and two busy programs (bench dealt_rows_under_load),
    // a lower one (nice 5 or 10) left 7-8 of the ten first hovers to decode
    // on the window's thread, this one 2-3; the window still wakes as soon,
    // and a hover never waits for the worker (see PictureCache). A value
    // above 0 lowers the thread's priority for good: raising it back needs
    // a privilege.
    static constexpr int kNice = 0;

    // `nice`: another priority, for measuring which serves the window best.
    explicit PictureWorker(std::shared_ptr<PictureCache> cache, int nice = kNice);
    // Stops the file under way and joins the thread. It is never of the
    // idle class, so even on a busy machine it gets a turn within tens of
    // milliseconds, and reading, digesting and decoding all look at their
    // stop token often.
    ~PictureWorker();
    PictureWorker(const PictureWorker &) = delete;
    PictureWorker &operator=(const PictureWorker &) = delete;

    // Replaces whatever is left to do with `paths`; the file under way, if
    // any, is given up.
    void prepare(const QList<FilePath> &paths);

    // Returns once everything handed over is done or given up; a check of
    // a first show still waiting for its file to settle is not waited for.
    void waitUntilIdle();

private:
    void run(std::stop_token quit);
    // Once the deal's pictures are done: reads the file at `path` again at
    // `dueNs` (CLOCK_REALTIME), so that the cache proves a first show made
    // before the file settled (see PictureCache::setUnsettledListener).
    void checkLater(const FilePath &path, qint64 dueNs);
    // Under the lock: the next check that is due, if any; else how long,
    // in nanoseconds, until the first is (0: none waits).
    std::optional<FilePath> takeDueCheck(qint64 *waitNs);

    std::shared_ptr<PictureCache> m_cache;
    int m_nice;
    std::mutex m_mutex;
    std::condition_variable_any m_wake; // wakes on a quit too
    std::condition_variable m_idle;
    QList<FilePath> m_paths;
    QList<std::pair<FilePath, qint64>> m_checks; // path, when due
    qsizetype m_next = 0;
    bool m_newCheck = false; // since the thread last looked
    bool m_busy = false;
    // The file under way's own: asked to stop by a new list, by quitting,
    // or by the cache when a hover takes that file over. Each file gets a new
    // one, so a stop meant for one file never reaches the next.
    std::stop_source m_job{std::nostopstate};
    std::jthread m_thread; // started with the first work; last, so it ends first
};
