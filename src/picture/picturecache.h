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
    // Bytes of pictures kept, at the least: ten 12-megapixel photos fit.
    static constexpr qsizetype kDefaultBudget = 192 * 1024 * 1024;
    // At the most: ten pictures of the decoder's largest size fit.
    static constexpr qsizetype kMaxBudget = 2048LL * 1024 * 1024;

    // The budget for a machine with `available` bytes of memory free to be
    // used: a quarter of it, within kDefaultBudget and kMaxBudget. A deal of
    // ten 50-megapixel photos (500 MB) is kept whole from 2 GB available,
    // as a machine of 4 GB has.
    static qsizetype budgetFor(qint64 available);
    // budgetFor() what the system says is available now (MemAvailable in
    // /proc/meminfo, else the free pages); kDefaultBudget when it cannot tell.
    static qsizetype machineBudget();

    // A decode of at most this much work (JpegDecoder::workOf), from a file
    // of at most kQuickBytes, is done within a frame by any machine that
    // runs the game, even a loaded one: about 30 ms on a quiet one.
    static constexpr qint64 kQuickWork = 1'000'000;
    static constexpr qint64 kQuickBytes = 4 * 1024 * 1024;
    // What quickPicture() reads of a file to find its frame header, past
    // the EXIF data and colour profile a camera puts before it.
    static constexpr qsizetype kHeadBytes = 256 * 1024;

    // A file whose change time is this close to its reading may be written
    // again within the same time stamp (FAT keeps two seconds), so its
    // identity alone does not prove its content until it is this old.
    static constexpr qint64 kSettleNs = 3'000'000'000;

    // Decodes bytes as JpegDecoder::decode does, keeping `progress` (may be
    // null) up to date; replaceable so that tests can hold a decode half way.
    using Decoder = std::function<QImage(const QByteArray &bytes, std::stop_token stop, JpegDecoder::Progress *progress)>;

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

    // picture(), when that is quick: kept for the present content of the
    // file, as its identity proves it, or decoded here from a file whose
    // frame header promises no more than kQuickWork (and a file that is
    // refused at once: not a JPEG, over PictureFile::kMaxBytes, empty).
    // Otherwise nothing, having read no more than the first kHeadBytes:
    // the caller has the picture prepared off its thread. Raises what
    // picture() raises.
    std::optional<QImage> quickPicture(const FilePath &path);

    // Reads and decodes the file into the cache, unless it is kept or being
    // read already; a decoder failure is kept for picture() to raise.
    // Raises nothing; gives up, keeping nothing, soon after a stop is asked
    // of `job`, which picture() does itself when it takes the file over.
    // Each call is a job of its own: a stop asked of one reaches no other.
    // With `progress`, the decode keeps it up to date.
    void prepare(const FilePath &path, std::stop_source job, JpegDecoder::Progress *progress = nullptr);
    // prepare(), giving what it prepared: the picture, or it raises what
    // picture() would raise for the content it read; nothing when it gave up
    // or the file is being read elsewhere already. `ahead`: works out the
    // content's digest beside the decode, as prepare() does; else, for a
    // show waiting for it, no more than a bare decode.
    std::optional<QImage> prepared(const FilePath &path, std::stop_source job,
                                   JpegDecoder::Progress *progress = nullptr, bool ahead = false);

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

    // `job`: prepare()'s; without a stop state, picture()'s. `shown`: for a
    // show waiting for it, which works out no digest ahead.
    std::optional<QImage> fetch(const FilePath &path, std::stop_source job, JpegDecoder::Progress *progress,
                                bool shown);
    std::optional<QImage> load(const FilePath &path, const PictureFile::Identity &identity, std::stop_token stop,
                               bool ahead, const Claim &claim, JpegDecoder::Progress *progress);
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
