#pragma once

#include "base/filepath.h"
#include "picture/picturecache.h"

#include <QList>
#include <QSize>

#include <functional>
#include <memory>

// Decodes the pictures of the dealt words into the cache ahead of the first
// hover over their rows: one at a time, in the order given, on one thread of
// the lowest priority, so that the window never waits for it except for a
// picture it is asked for while the worker is decoding it.
class PictureWorker
{
public:
    // `prepared` is called on the worker's thread after each file it has
    // finished, with the file's path; never after the worker is destroyed.
    explicit PictureWorker(std::shared_ptr<PictureCache> cache,
                           std::function<void(const QByteArray &path)> prepared = {});
    // Cancels the decode under way and returns at once: a thread of the
    // lowest priority may get no time for a while on a busy machine, so it
    // is left to stop on its own, holding what it uses.
    ~PictureWorker();
    PictureWorker(const PictureWorker &) = delete;
    PictureWorker &operator=(const PictureWorker &) = delete;

    // Replaces whatever is left to do with `paths`, for a picture area of
    // `area`; the decode under way, if any, is given up.
    void prepare(const QList<FilePath> &paths, QSize area);

    // Returns once everything handed over is done or given up.
    void waitUntilIdle();

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    bool m_started = false;
};
