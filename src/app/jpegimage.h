#pragma once

#include "base/filepath.h"
#include "picture/picturecache.h"

#include <QImage>
#include <QWidget>

// The picture control: holds one decoded picture of at most 256 colours and
// draws it unscaled and centred or stretched over its whole area.
class TJPEGImage : public QWidget
{
    Q_OBJECT

public:
    explicit TJPEGImage(QWidget *parent = nullptr);

    const FilePath &fileName() const { return m_fileName; }
    // Takes the path, then reads the whole file and decodes it before it
    // returns; a picture decoded before from the very same bytes is reused.
    // Raises EFOpenError or EJPEGException (also for a file over
    // PictureFile::kMaxBytes) and then keeps the previous
    // picture; a file of 0 bytes or an empty path leaves no picture.
    void setFileName(const FilePath &path);

    bool stretch() const { return m_stretch; }
    void setStretch(bool on);
    bool center() const { return m_center; }
    void setCenter(bool on);

    // 0 x 0 while no picture is held.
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
    PictureCache m_pictures;
    bool m_stretch = true;
    bool m_center = true;
    // The whole area as drawn for the current size, flags and picture, so
    // that a paint only copies it.
    QImage m_frame;
    bool m_frameStale = true;
};
