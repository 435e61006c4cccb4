#include "app/jpegimage.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The picture column (or row) that pixel i of an area of `area` pixels shows,
// or -1 where the white frame shows. Stretched: nearest neighbour, so whole
// columns repeat or drop and nothing is smoothed: the one under the pixel's
// centre. Unscaled: shifted by
// `offset` and cut to the picture.
int sourceOf(int i, int area, int picture, bool stretched, int offset)
{
    if (stretched)
        return int((2 * qint64(i) + 1) * picture / (2 * qint64(area)));
    const int s = i - offset;
    return s >= 0 && s < picture ? s : -1;
}

} // namespace

TJPEGImage::TJPEGImage(QWidget *parent)
    : QWidget(parent), m_pictures(std::make_shared<PictureCache>())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_progressTimer.setInterval(50);
    connect(&m_progressTimer, &QTimer::timeout, this, [this] {
        if (!m_waiting || !m_worker || m_waited.elapsed() < kProgressAfterMs)
            return;
        const int progress = m_worker->firstProgress();
        if (progress != m_progress) {
            m_progress = progress;
            update();
        }
    });
}

void TJPEGImage::usePictures(std::shared_ptr<PictureCache> pictures, std::unique_ptr<PictureWorker> worker)
{
    m_worker = std::move(worker);
    m_pictures = std::move(pictures);
    if (m_worker)
        m_worker->setReadyListener([this](const PictureWorker::Prepared &prepared) {
            QMetaObject::invokeMethod(this, [this, prepared] { arrived(prepared); }, Qt::QueuedConnection);
        });
}

bool TJPEGImage::setFileName(const FilePath &path)
{
    // Every move of the pointer over the row asks again: the wait goes on.
    if (m_waiting && path == m_fileName)
        return false;
    stopWaiting();
    m_fileName = path;
    if (path.isEmpty() || !m_worker) {
        setPicture(path.isEmpty() ? QImage() : m_pictures->picture(path));
        return true;
    }
    if (std::optional<QImage> picture = m_pictures->quickPicture(path)) {
        setPicture(*picture);
        return true;
    }
    wait(path);
    return false;
}

void TJPEGImage::wait(const FilePath &path)
{
    m_waiting = true;
    m_ready.reset();
    m_waited.start();
    m_progress = -1;
    setPicture(QImage()); // no stale picture beside the new row's hint
    m_worker->decodeFirst(path);
    m_progressTimer.start();
}

void TJPEGImage::stopWaiting()
{
    if (!m_waiting)
        return;
    m_waiting = false;
    m_ready.reset();
    m_progressTimer.stop();
    m_worker->decodeFirst({});
    if (m_progress >= 0) {
        m_progress = -1;
        m_frameStale = true;
        update();
    }
}

void TJPEGImage::arrived(const PictureWorker::Prepared &prepared)
{
    if (!m_waiting || prepared.path != m_fileName)
        return; // given up since
    m_ready = prepared;
    emit pictureReady();
}

bool TJPEGImage::showReady()
{
    if (!m_waiting)
        return false;
    m_waiting = false;
    m_progressTimer.stop();
    m_progress = -1;
    m_frameStale = true;
    update();
    const std::optional<PictureWorker::Prepared> ready = std::exchange(m_ready, std::nullopt);
    if (!ready)
        return false;
    if (ready->failure)
        std::rethrow_exception(ready->failure);
    if (ready->picture) {
        setPicture(*ready->picture);
        return true;
    }
    // Read on another thread meanwhile: kept by now, or waited for again.
    if (std::optional<QImage> picture = m_pictures->quickPicture(m_fileName)) {
        setPicture(*picture);
        return true;
    }
    wait(m_fileName);
    return false;
}

void TJPEGImage::prepare(const QList<FilePath> &paths)
{
    if (m_worker)
        m_worker->prepare(paths);
}

void TJPEGImage::setPicture(const QImage &picture)
{
    const bool same = picture.cacheKey() == m_picture.cacheKey();
    m_picture = picture;
    if (same)
        return; // the same picture again: the frame stays valid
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
    // Drawn into the same memory while the size stays: new memory costs more
    // to touch than the drawing itself.
    if (m_frame.size() != size())
        m_frame = QImage(size(), QImage::Format_RGB32);
    const QRgb white = qRgb(255, 255, 255);
    const QImage &picture = m_picture;
    if (picture.isNull() || m_frame.isNull()) {
        m_frame.fill(white);
        return m_frame;
    }

    // Both flags on: stretching wins. Centred: offsets truncate toward zero.
    const bool stretched = m_stretch;
    const QPoint at = m_center ? QPoint((width() - picture.width()) / 2, (height() - picture.height()) / 2)
                               : QPoint(0, 0);
    std::array<QRgb, 256> colours;
    colours.fill(qRgb(0, 0, 0));
    const QList<QRgb> table = picture.colorTable();
    std::copy_n(table.begin(), std::min<qsizetype>(table.size(), 256), colours.begin());
    std::vector<int> columns(static_cast<size_t>(width()));
    for (int x = 0; x < width(); ++x)
        columns[size_t(x)] = sourceOf(x, width(), picture.width(), stretched, at.x());

    for (int y = 0; y < height(); ++y) {
        auto *out = reinterpret_cast<QRgb *>(m_frame.scanLine(y));
        const int row = sourceOf(y, height(), picture.height(), stretched, at.y());
        if (row < 0) {
            std::fill_n(out, width(), white);
            continue;
        }
        const uchar *in = picture.constScanLine(row);
        for (int x = 0; x < width(); ++x)
            out[x] = columns[size_t(x)] < 0 ? white : colours[in[columns[size_t(x)]]];
    }
    return m_frame;
}

void TJPEGImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, frame());
    if (m_waiting && m_progress >= 0) {
        // A thin bar along the foot, over a pale track.
        const int thickness = qMax(2, height() / 80);
        const QRect track(0, height() - thickness, width(), thickness);
        painter.fillRect(track, QColor(0xDD, 0xE6, 0xF0));
        painter.fillRect(QRect(track.topLeft(), QSize(int(qint64(width()) * m_progress / 1000), thickness)),
                         QColor(0x2F, 0x6F, 0xB5));
    }
}

// The meta-object code of jpegimage.h, built with this file so that its headers
// are not parsed again in a file of its own.
#include "moc_jpegimage.cpp"
