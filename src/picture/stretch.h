#pragma once

#include <QImage>
#include <QSize>

// Stretching a picture over an area of another size, nearest neighbour:
// whole rows and columns repeat or drop and nothing is smoothed.
namespace Stretch {

// The picture column (or row) shown at pixel i of an area `area` pixels wide
// (or high), for a picture `picture` pixels wide: the one under the pixel's
// centre.
inline int source(int i, int area, int picture)
{
    return int((2 * qint64(i) + 1) * picture / (2 * qint64(area)));
}

// An 8-bit picture stretched to `area`, with its colour table: exactly the
// pixels that drawing it stretched over that area shows.
QImage toArea(const QImage &picture, QSize area);

// Whether a picture of `size` is better kept stretched to `area` than
// whole: it is at least twice as large both ways, so it can never fit a
// frame that is the area and its bevel, and is always drawn stretched.
inline bool worthShrinking(QSize size, QSize area)
{
    return area.width() > 2 && area.height() > 2 && size.width() >= 2 * area.width()
           && size.height() >= 2 * area.height();
}

} // namespace Stretch
