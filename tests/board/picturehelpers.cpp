/*
 * Makes the pictures the board's tests feed in and judges what they grab back. A drawn QImage goes
 * through libjpeg or Qt's PNG writer into a byte array, which the marker functions can search or
 * patch. The Drawn functions compare a grab pixel by pixel; two of them describe the first
 * mismatch as text, while allWhite gives a plain yes or no.
 */
#include "picturehelpers.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace Fixture {

QImage quadrants(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB888);
    QPainter p(&picture);
    // Halves round down and the right and bottom parts take the rest, so a width of 5 splits into
    // 2 and 3 with no pixel left unpainted.
    const int w = width / 2, h = height / 2;
    p.fillRect(0, 0, w, h, QColor(230, 120, 120));
    p.fillRect(w, 0, width - w, h, QColor(120, 200, 120));
    p.fillRect(0, h, w, height - h, QColor(120, 140, 230));
    p.fillRect(w, h, width - w, height - h, QColor(220, 200, 110));
    return picture;
}

QByteArray jpeg(const QImage &picture, Jpeg kind)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The standard handler ends the process on a fatal error, so the calls below need no checks.
    // It must be in place before jpeg_create_compress, which can already report through it.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);

    QImage source = picture.convertToFormat(kind == Jpeg::Greyscale ? QImage::Format_Grayscale8
                                                                     : QImage::Format_RGB888);
    if (kind == Jpeg::Cmyk) {
        QImage cmyk(source.width(), source.height(), QImage::Format_RGBA8888);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                const QRgb c = source.pixel(x, y);
                // Each ink is the complement of its colour, with black 0 in the alpha byte: (230,
                // 120, 120) becomes 25, 135, 135, 0. The format is not premultiplied, so that zero
                // leaves the other three as they are.
                cmyk.setPixel(x, y, qRgba(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c), 0));
            }
        source = cmyk;
    }
    cinfo.image_width = JDIMENSION(source.width());
    cinfo.image_height = JDIMENSION(source.height());
    cinfo.input_components = kind == Jpeg::Greyscale ? 1 : kind == Jpeg::Cmyk ? 4 : 3;
    cinfo.in_color_space = kind == Jpeg::Greyscale ? JCS_GRAYSCALE : kind == Jpeg::Cmyk ? JCS_CMYK : JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; they also reset the
    // coding options, so quality, progression, arithmetic coding and restarts come after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    if (kind == Jpeg::Progressive)
        jpeg_simple_progression(&cinfo);
    cinfo.arith_code = kind == Jpeg::Arithmetic;
    if (kind == Jpeg::Restarts)
        cinfo.restart_interval = 1;

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPLE *>(source.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // libjpeg allocated the buffer and settles its address and size in jpeg_finish_compress, so
    // the copy waits for that and the free comes last.
    const QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

QByteArray jpeg(int width, int height, Jpeg kind)
{
    return jpeg(quadrants(width, height), kind);
}

QByteArray png(int width, int height)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    quadrants(width, height).save(&buffer, "PNG");
    return bytes;
}

qsizetype markerAt(const QByteArray &jpeg, uchar code, qsizetype from)
{
    const char marker[] = {char(0xFF), char(code)};
    return jpeg.indexOf(QByteArray(marker, 2), from);
}

qsizetype scanData(const QByteArray &jpeg)
{
    const qsizetype sos = markerAt(jpeg, 0xDA);
    // The two length bytes count themselves but not the marker: a length of 12 puts the data at
    // sos + 14.
    return sos + 2 + (uchar(jpeg[sos + 2]) << 8 | uchar(jpeg[sos + 3]));
}

QByteArray withFrame(QByteArray jpeg, int precision, int width, int height)
{
    // 0xC0 is the baseline frame header; progressive streams use another code. After marker and
    // length come precision, then height before width, high byte first: a width of 300 is stored
    // as 1 and 44.
    const qsizetype sof = markerAt(jpeg, 0xC0);
    jpeg[sof + 4] = char(precision);
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width);
    return jpeg;
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace Fixture

namespace Drawn {

namespace {

QString at(int x, int y, QRgb got, QRgb expected)
{
    return QStringLiteral("pixel (%1, %2) is #%3, expected #%4")
        .arg(x)
        .arg(y)
        .arg(got & 0xFFFFFF, 6, 16, QLatin1Char('0'))
        .arg(expected & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

} // namespace

QString unscaled(const QImage &grab, const QImage &picture, QPoint topLeft)
{
    const QRect placed(topLeft, picture.size());
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x) {
            const QRgb expected = placed.contains(x, y) ? picture.pixel(x - topLeft.x(), y - topLeft.y())
                                                        : qRgb(255, 255, 255);
            if (grab.pixel(x, y) != expected)
                return at(x, y, grab.pixel(x, y), expected);
        }
    return {};
}

QString stretched(const QImage &grab, const QImage &picture)
{
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x) {
            // Column 3 of a grab 10 wide over a picture 4 wide gives 12 / 10 = 1, so columns 0 to
            // 2 are accepted.
            const int sx = int(qint64(x) * picture.width() / grab.width());
            const int sy = int(qint64(y) * picture.height() / grab.height());
            bool found = false;
            for (int py = qMax(0, sy - 1); py <= qMin(picture.height() - 1, sy + 1) && !found; ++py)
                for (int px = qMax(0, sx - 1); px <= qMin(picture.width() - 1, sx + 1) && !found; ++px)
                    found = grab.pixel(x, y) == picture.pixel(px, py);
            if (!found)
                return at(x, y, grab.pixel(x, y), picture.pixel(sx, sy));
        }
    return {};
}

bool allWhite(const QImage &grab)
{
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x)
            if (grab.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

} // namespace Drawn
