#pragma once

#include "base/filepath.h"
#include "picture/picturefile.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <set>

// A picture ready for the frame: the decoded picture, or, for one far larger
// than the frame's picture area, that picture already stretched over the
// area, which is all the frame can show of it.
struct ShownPicture
{
    QImage picture;
    QSize size{0, 0};  // the picture's own size, for the fit rule; 0 x 0 for none
    QSize area;        // what `picture` was stretched to; invalid when it is whole
    QByteArray digest; // of the file's content
    bool isStretched() const { return area.isValid(); }
};

// Pictures decoded from the files of the dealt words, shared by the window
// and the background worker. What is shown or raised is always what reading
// and decoding the file now would show or raise: a kept picture, or a kept
// decoder failure, is used only for the file version it came from, told by
// its identity (device, inode, size, modification and change times) or,
// when that differs, by the same content. Thread-safe.
class PictureCache
{
public:
    // Bytes of pictures kept.
    static constexpr qsizetype kDefaultBudget = 192 * 1024 * 1024;

    // A file whose change time is this close to its reading may be written
    // again within the same time stamp (FAT keeps two seconds), so its
    // identity alone does not prove its content until it is this old.
    static constexpr qint64 kSettleNs = 3'000'000'000;

    // Decodes bytes as JpegDecoder::decode does; replaceable so that tests
    // can hold a decode half way.
    using Decoder = std::function<QImage(const QByteArray &bytes, const std::atomic_bool *cancel)>;

    explicit PictureCache(qsizetype budget = kDefaultBudget, Decoder decoder = {}, qint64 settleNs = kSettleNs);

    // The picture of the file at `path` for a picture area of `area`. Opens
    // the file every time and raises what opening it raises (EFOpenError);
    // reads and decodes it only when nothing kept is provably of its present
    // content, and raises what that raises. A decoder failure kept for the
    // present content is raised again, with the same type and message. When
    // prepare() is decoding the same file at that moment, waits for it
    // instead of decoding it a second time.
    ShownPicture picture(const FilePath &path, QSize area);

    // Reads and decodes the file into the cache, unless it is kept or being
    // decoded already; a decoder failure is kept for picture() to raise.
    // Raises nothing; gives up, keeping nothing, soon after *cancel is set.
    void prepare(const FilePath &path, QSize area, const std::atomic_bool *cancel);

    // What is kept of the file at `path`, of content `digest`, for `area`,
    // without opening the file.
    std::optional<ShownPicture> kept(const QByteArray &path, QSize area, const QByteArray &digest) const;

    // What tells two file contents apart: a cryptographic digest, one of
    // the fastest Qt offers.
    static QByteArray digest(const QByteArray &bytes);

    qsizetype cost() const;
    // Files read whole so far.
    int contentReads() const;

private:
    struct Entry
    {
        QByteArray path;
        PictureFile::Identity identity;
        bool trusted = false; // identity proves the content
        ShownPicture shown;
        bool failed = false;  // the decoder refused the content with `failure`
        QString failure;
        bool fits(QSize area) const;
        qsizetype cost() const { return shown.picture.sizeInBytes() + path.size() + failure.size() * 2 + 256; }
    };

    std::optional<ShownPicture> fetch(const FilePath &path, QSize area, const std::atomic_bool *cancel,
                                      bool background);
    qsizetype find(const QByteArray &path) const;
    void keep(Entry entry);
    static ShownPicture use(const Entry &entry);

    Decoder m_decode;
    qsizetype m_budget;
    qint64 m_settleNs;
    mutable std::mutex m_mutex;
    std::condition_variable m_decoded;
    QList<Entry> m_entries;           // most recently used first
    std::set<QByteArray> m_decoding;  // paths being read or decoded
    int m_reads = 0;
};
