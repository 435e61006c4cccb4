#include "board/jpegimage.h"

#include <QPainter>

TJPEGImage::TJPEGImage(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TJPEGImage::setFileName(const FilePath &path)
{
    m_fileName = path;
}

void TJPEGImage::setStretch(bool on)
{
    m_stretch = on;
    update();
}

void TJPEGImage::setCenter(bool on)
{
    m_center = on;
    update();
}

void TJPEGImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}
