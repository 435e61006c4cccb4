#include "board/jpegimage.h"

#include "app/error.h"

#include <QFile>
#include <QPainter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opened by its native bytes, which need not be valid in the locale's
// encoding. A folder listed as a word cannot be opened; nor can a pipe,
// which would hang the game.
QByteArray readWholeFile(const FilePath &path)
{
    const auto cannotOpen = [&] { return EFOpenError(QStringLiteral("Cannot open file ") + path.display); };
    const int fd = ::open(path.native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw cannotOpen();
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw cannotOpen();
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        throw cannotOpen();
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw cannotOpen();
    return bytes;
}

} // namespace

TJPEGImage::TJPEGImage(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TJPEGImage::setFileName(const FilePath &path)
{
    m_fileName = path;
    const QByteArray bytes = path.isEmpty() ? QByteArray() : readWholeFile(path);
    setPicture(bytes.isEmpty() ? QImage() : m_pictures.picture(path.native, bytes));
}

void TJPEGImage::setPicture(const QImage &picture)
{
    if (picture.cacheKey() == m_picture.cacheKey())
        return; // the same picture again: the frame stays valid
    m_picture = picture;
    m_frameStale = true;
    update();
}

void TJPEGImage::setStretch(bool on)
{
    setFlag(m_stretch, on);
}

void TJPEGImage::setCenter(bool on)
{
    setFlag(m_center, on);
}

void TJPEGImage::setFlag(bool &flag, bool on)
{
    if (flag == on)
        return;
    flag = on;
    m_frameStale = true;
    update();
}

const QImage &TJPEGImage::frame()
{
    if (!m_frameStale && m_frame.size() == size())
        return m_frame;
    m_frameStale = false;

    if (m_stretch && !m_picture.isNull()) {
        // Nearest neighbour: whole rows and columns repeat or drop, no smoothing.
        m_frame = m_picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                      .convertToFormat(QImage::Format_RGB32);
        return m_frame;
    }
    m_frame = QImage(size(), QImage::Format_RGB32);
    m_frame.fill(Qt::white);
    if (m_picture.isNull())
        return m_frame;
    // Unscaled, centred (division truncating toward zero) or at the top left,
    // cut to the area; only the visible part is converted.
    const QPoint at = m_center ? QPoint((width() - m_picture.width()) / 2, (height() - m_picture.height()) / 2)
                               : QPoint(0, 0);
    const QRect visible = QRect(at, m_picture.size()) & m_frame.rect();
    if (!visible.isEmpty()) {
        QPainter painter(&m_frame);
        painter.drawImage(visible.topLeft(), m_picture.copy(visible.translated(-at)));
    }
    return m_frame;
}

void TJPEGImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, frame());
}
