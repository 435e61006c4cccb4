#pragma once

#include "base/filepath.h"
#include "picture/picturecache.h"
#include "picture/pictureworker.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

// The picture control: holds one decoded picture of at most 256 colours,
// whole, and draws it unscaled and centred or stretched over its whole area,
// so that what it shows after a resize is exact at once. A picture too large
// to decode within a frame is decoded by the worker while the control shows
// white, with a thin bar of the decode's progress once the wait is long
// enough to notice.
class TJPEGImage : public QWidget
{
    Q_OBJECT

public:
    // Starts with a cache of its own and no background decoding.
    explicit TJPEGImage(QWidget *parent = nullptr);

    // Shows pictures from `pictures` (not null) from now on, decoded ahead by
    // `worker` into the same cache, or by nobody when it is null.
    void usePictures(std::shared_ptr<PictureCache> pictures, std::unique_ptr<PictureWorker> worker);

    // How long a wait goes before the progress bar shows.
    static constexpr int kProgressAfterMs = 330;

    const FilePath &fileName() const { return m_fileName; }
    // Takes the path, gives up a picture still being waited for (unless it
    // is this path's, whose wait goes on: false), then opens the file. Its
    // picture is shown before this returns, and true returned, when it is
    // quick to have (see PictureCache::quickPicture), or always without a
    // worker; it never waits for the background work. Raises
    // EFOpenError or EJPEGException (also for a file over
    // PictureFile::kMaxBytes) and then keeps the previous picture; a file of
    // 0 bytes or an empty path leaves no picture. Otherwise shows no picture,
    // has the worker decode the file first and returns false; pictureReady()
    // follows once it is decoded or refused.
    bool setFileName(const FilePath &path);
    // Whether a picture is being waited for.
    bool waiting() const { return m_waiting; }
    // Shows the picture waited for, after pictureReady(), and returns true;
    // false when nothing was waited for, or the file changed since and is
    // waited for again. Raises what setFileName() raises for it, and then
    // shows no picture.
    bool showReady();
    // Gives up the picture waited for, at once; the control stays white.
    void stopWaiting();

    // Decodes these files in the background, in this order, for the next
    // setFileName() of each; replaces what is left of the previous call.
    // Without a worker, nothing.
    void prepare(const QList<FilePath> &paths);

    bool stretch() const { return m_stretch; }
    void setStretch(bool on);
    bool center() const { return m_center; }
    void setCenter(bool on);

    // The picture's own size; 0 x 0 while no picture is held.
    int pictureWidth() const { return m_picture.width(); }
    int pictureHeight() const { return m_picture.height(); }
    const QImage &picture() const { return m_picture; }

signals:
    // The picture waited for can be shown (showReady()).
    void pictureReady();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void wait(const FilePath &path);
    void arrived(const PictureWorker::Prepared &prepared);
    void setPicture(const QImage &picture);
    void setFlag(bool &flag, bool on);
    const QImage &frame();

    FilePath m_fileName;
    QImage m_picture;
    std::shared_ptr<PictureCache> m_pictures; // shared with the worker's thread
    std::unique_ptr<PictureWorker> m_worker;
    bool m_stretch = true;
    bool m_center = true;
    // The whole area as drawn for the current size, flags and picture, so
    // that a paint only copies it.
    QImage m_frame;
    bool m_frameStale = true;
    bool m_waiting = false;
    std::optional<PictureWorker::Prepared> m_ready; // since pictureReady()
    QElapsedTimer m_waited;
    QTimer m_progressTimer; // while waiting: polls the worker's progress
    int m_progress = -1;    // thousandths as drawn; -1: no bar
};
