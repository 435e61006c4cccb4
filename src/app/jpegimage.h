#pragma once

#include "base/filepath.h"
#include "picture/picturecache.h"
#include "picture/pictureworker.h"

#include <QImage>
#include <QWidget>

#include <memory>

// The picture control: holds one decoded picture of at most 256 colours,
// whole, and draws it unscaled and centred or stretched over its whole area,
// so that what it shows after a resize is exact at once.
class TJPEGImage : public QWidget
{
    Q_OBJECT

public:
    // Starts with a cache of its own and no background decoding.
    explicit TJPEGImage(QWidget *parent = nullptr);

    // Shows pictures from `pictures` (not null) from now on, decoded ahead by
    // `worker` into the same cache, or by nobody when it is null.
    void usePictures(std::shared_ptr<PictureCache> pictures, std::unique_ptr<PictureWorker> worker);

    const FilePath &fileName() const { return m_fileName; }
    // Takes the path, then opens the file and has its picture before it
    // returns: decoded now, or kept from an earlier decode of the very same
    // file content (see PictureCache); it never waits for the background
    // work. Raises EFOpenError or EJPEGException
    // (also for a file over PictureFile::kMaxBytes) and then keeps the
    // previous picture; a file of 0 bytes or an empty path leaves no picture.
    void setFileName(const FilePath &path);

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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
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
};
