#pragma once

#include "base/filepath.h"
#include "picture/picturecache.h"

#include <QList>

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

// Decodes the pictures of the dealt words into the cache ahead of the first
// hover over their rows: one at a time, in the order given, on one thread of
// its own; and a picture the window shows that is too large to decode within
// a frame, before anything else. Nobody ever waits for its work: the window
// shows what it has and is told when the picture is there.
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

    // What the file decodeFirst() asked for gave: its picture, or what
    // showing it raises (PictureCache::prepared); neither when it was being
    // read elsewhere, so that the cache has it now.
    struct Prepared
    {
        FilePath path;
        std::optional<QImage> picture;
        std::exception_ptr failure;
    };
    // Called on the worker's thread for each file decodeFirst() asked for,
    // unless it was given up. Set before the first decodeFirst().
    using Ready = std::function<void(const Prepared &prepared)>;
    void setReadyListener(Ready ready);

    // Decodes the file at `path` into the cache before anything else: the
    // file under way is given up and done again later, unless it is this
    // one, which goes on. Replaces the file asked for before; an empty path
    // gives that one up, at once.
    void decodeFirst(const FilePath &path);
    // How far the decode of the file decodeFirst() asked for has come, in
    // thousandths; 0 until it starts.
    int firstProgress() const;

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

    // Under the lock: starts the thread if it is not running yet.
    void start();

    std::shared_ptr<PictureCache> m_cache;
    int m_nice;
    Ready m_ready;
    mutable std::mutex m_mutex;
    std::condition_variable_any m_wake; // wakes on a quit too
    std::condition_variable m_idle;
    QList<FilePath> m_paths;
    QList<std::pair<FilePath, qint64>> m_checks; // path, when due
    qsizetype m_next = 0;
    bool m_newCheck = false; // since the thread last looked
    bool m_busy = false;
    FilePath m_first;            // asked for by decodeFirst(), not started yet
    FilePath m_current;          // the file under way
    bool m_currentFromList = false; // else a check, or the first
    bool m_currentFirst = false; // the file decodeFirst() asked for
    JpegDecoder::Progress m_progress{0}; // the file under way's
    // The file under way's own: asked to stop by a new list, by quitting,
    // or by the cache when a hover takes that file over. Each file gets a new
    // one, so a stop meant for one file never reaches the next.
    std::stop_source m_job{std::nostopstate};
    std::jthread m_thread; // started with the first work; last, so it ends first
};
