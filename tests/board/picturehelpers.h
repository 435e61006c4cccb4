#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>

// Pictures for the board's tests, written with libjpeg's own compressor.
namespace Fixture {

enum class Jpeg { Baseline, Progressive, Greyscale, Arithmetic, Cmyk, Restarts };

// Four flat quadrants in light colours, none of them white or dark.
QImage quadrants(int width, int height);

// `picture` compressed as `kind` (4:2:0 colour, quality 90). Restarts puts a
// restart marker after every MCU.
QByteArray jpeg(const QImage &picture, Jpeg kind = Jpeg::Baseline);
QByteArray jpeg(int width, int height, Jpeg kind = Jpeg::Baseline);
QByteArray png(int width, int height);

// Offset of the first marker 0xFF `code` from `from` on, -1 if none.
qsizetype markerAt(const QByteArray &jpeg, uchar code, qsizetype from = 0);
// Offset of the first byte of coded data after the scan header.
qsizetype scanData(const QByteArray &jpeg);
// The stream with the frame header's precision, height and width replaced.
QByteArray withFrame(QByteArray jpeg, int precision, int width, int height);

void write(const QString &path, const QByteArray &bytes);

} // namespace Fixture

// How a picture must appear in a grab of its area.
namespace Drawn {

// Unscaled with its top-left corner at `at`, cut to the area, white elsewhere.
// Returns an empty string or the first difference.
QString unscaled(const QImage &grab, const QImage &picture, QPoint at);
// Stretched over the whole area, nearest neighbour: every pixel is a pixel of
// the picture from within one row and column of its scaled position.
QString stretched(const QImage &grab, const QImage &picture);
bool allWhite(const QImage &grab);

} // namespace Drawn
