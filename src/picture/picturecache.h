#pragma once

#include "base/filepath.h"
#include "picture/jpegdecoder.h"
#include "picture/picturefile.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>

// Pictures decoded from the files of the dealt words, shared by the window
// and the background worker, each kept whole (one byte a pixel with its
// colour table), so that a frame of any size is drawn exactly from it.
// What is shown or raised is always what reading and decoding the file now
// would show or raise: a kept picture, or a kept decoder failure, is used
// only for the file version it came from, told by its identity (device,
// inode, size, modification and change times) or, when that differs, by the
// same content. Thread-safe.
class PictureCache
{
public:
    // Bytes of pictures kept: ten 12-megapixel photos, a deal of phone
    // photos, fit.
    static constexpr qsizetype kDefaultBudget = 192 * 1024 * 1024;

    // A file whose change time is this close to its reading may be written
    // again within the same time stamp (FAT keeps two seconds), so its
    // identity alone does not prove its content until it is this old.
    static constexpr qint64 kSettleNs = 3'000'000'000;

    // Decodes bytes as JpegDecoder::decode does; replaceable so that tests
    // can hold a decode half way.
    using Decoder = std::function<QImage(const QByteArray &bytes, std::stop_token stop)>;

    explicit PictureCache(qsizetype budget = kDefaultBudget, Decoder decoder = {}, qint64 settleNs = kSettleNs);

    // The picture of the file at `path`: null for a file of 0 bytes. Opens
    // the file every time and raises what opening it raises (EFOpenError);
    // reads and decodes it only when nothing kept is provably of its present
    // content, and raises what that raises. A decoder failure kept for the
    // present content is raised again, with the same message and refusal.
    // Never waits for another thread: a file that prepare() is reading or
    // decoding at that moment is taken over (prepare() is told to give up)
    // and read and decoded here, since the worker's thread may get no time
    // for seconds on a busy machine.
    QImage picture(const FilePath &path);

    // Reads and decodes the file into the cache, unless it is kept or being
    // read already; a decoder failure is kept for picture() to raise.
    // Raises nothing; gives up, keeping nothing, soon after a stop is asked
    // of `job`, which picture() does itself when it takes the file over.
    // Each call is a job of its own: a stop asked of one reaches no other.
    void prepare(const FilePath &path, std::stop_source job);

    // What is kept for the file at `path`, without opening it; nothing for
    // a kept decoder failure.
    std::optional<QImage> kept(const QByteArray &path) const;

    // What tells two file contents apart: a cryptographic digest, one of
    // the fastest Qt offers. Raises JpegDecoder::Cancelled soon after a stop
    // is asked of `stop`.
    static QByteArray digest(const QByteArray &bytes, std::stop_token stop = {});

    // Called, on the thread that showed it, for a picture shown from a file
    // too freshly written for its identity to prove its content: the bytes
    // shown are kept until a read after `settledNs` (CLOCK_REALTIME) proves
    // the file unchanged by its digest, which prepare() of the same path
    // then does without decoding. The picture worker listens, so that the
    // first hover after the file settles reads nothing. Replaces the
    // listener before; an empty one stops the calls, and once this returns
    // no call is under way.
    using UnsettledListener = std::function<void(const FilePath &path, qint64 settledNs)>;
    void setUnsettledListener(UnsettledListener listener);

    qsizetype cost() const;
    // Files read whole so far.
    int contentReads() const;

private:
    struct Entry
    {
        QByteArray path;
        PictureFile::Identity identity;
        bool trusted = false; // identity proves the content
        QImage picture;
        QByteArray digest;    // of the content; empty when nobody needed it yet
        QByteArray unsettled; // without a digest: the content shown, kept for one
        bool failed = false;  // the decoder refused the content with `failure`
        QString failure;
        JpegDecoder::Refusal why;
        qsizetype cost() const
        {
            return picture.sizeInBytes() + unsettled.size() + path.size() + failure.size() * 2 + 256;
        }
    };

    // A read and decode under way, for the path it is filed under.
    struct Job
    {
        quint64 serial = 0;
        std::stop_source stop{std::nostopstate}; // prepare()'s, so that picture() can stop it
    };
    class Claim;

    // `job`: prepare()'s; without a stop state, picture()'s.
    std::optional<QImage> fetch(const FilePath &path, std::stop_source job);
    std::optional<QImage> load(const FilePath &path, const PictureFile::Identity &identity, std::stop_token stop,
                               bool background, const Claim &claim);
    qsizetype find(const QByteArray &path) const;
    void keep(Entry entry);
    static QImage use(const Entry &entry);

    Decoder m_decode;
    qsizetype m_budget;
    qint64 m_settleNs;
    mutable std::mutex m_mutex;
    QList<Entry> m_entries;             // most recently used first
    std::map<QByteArray, Job> m_jobs;   // by path
    quint64 m_serial = 0;
    int m_reads = 0;
    std::mutex m_listenerMutex; // held while the listener runs
    UnsettledListener m_unsettled;
};
