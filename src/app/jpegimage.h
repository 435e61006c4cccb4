#pragma once

#include "base/filepath.h"
#include "picture/picturecache.h"
#include "picture/pictureworker.h"

#include <QImage>
#include <QWidget>

#include <memory>

// The picture control: holds one decoded picture of at most 256 colours and
// draws it unscaled and centred or stretched over its whole area.
class TJPEGImage : public QWidget
{
    Q_OBJECT

public:
    explicit TJPEGImage(QWidget *parent = nullptr);

    const FilePath &fileName() const { return m_fileName; }
    // Takes the path, then opens the file and has its picture before it
    // returns: decoded now, or kept from an earlier decode of the very same
    // file content (see PictureCache). Raises EFOpenError or EJPEGException
    // (also for a file over PictureFile::kMaxBytes) and then keeps the
    // previous picture; a file of 0 bytes or an empty path leaves no picture.
    void setFileName(const FilePath &path);

    // Decodes these files in the background, in this order, for the next
    // setFileName() of each; replaces what is left of the previous call.
    void prepare(const QList<FilePath> &paths);
    // Returns once the background work is done (tests, benchmarks).
    void waitUntilPrepared() { m_worker.waitUntilIdle(); }
    const PictureCache &pictures() const { return *m_pictures; }

    bool stretch() const { return m_stretch; }
    void setStretch(bool on);
    bool center() const { return m_center; }
    void setCenter(bool on);

    // The picture's own size; 0 x 0 while no picture is held.
    int pictureWidth() const { return m_shown.size.width(); }
    int pictureHeight() const { return m_shown.size.height(); }
    // What is held: the picture, or for one far larger than the control,
    // the picture already stretched over it (always drawn stretched).
    const QImage &picture() const { return m_shown.picture; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setPicture(const ShownPicture &shown);
    void prepared(const QByteArray &path);
    void setFlag(bool &flag, bool on);
    const QImage &frame();

    FilePath m_fileName;
    ShownPicture m_shown;
    std::shared_ptr<PictureCache> m_pictures; // shared with the worker's thread
    QList<FilePath> m_prepared;
    PictureWorker m_worker;
    bool m_stretch = true;
    bool m_center = true;
    // The whole area as drawn for the current size, flags and picture, so
    // that a paint only copies it.
    QImage m_frame;
    bool m_frameStale = true;
};
