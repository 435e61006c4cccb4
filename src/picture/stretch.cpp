/*
 * Copies colour indices, not colours, through a column map worked out once and shared by all rows.
 */
#include "picture/stretch.h"

#include <vector>

namespace Stretch {

QImage toArea(const QImage &picture, QSize area)
{
    QImage out(area, QImage::Format_Indexed8);
    // An empty or negative area ends here, before it could size the vector.
    if (out.isNull() || picture.isNull())
        return {};
    out.setColorTable(picture.colorTable());
    std::vector<int> columns(size_t(area.width()));
    // Shrinking 4 columns to 2 picks columns 1 and 3.
    for (int x = 0; x < area.width(); ++x)
        columns[size_t(x)] = source(x, area.width(), picture.width());
    for (int y = 0; y < area.height(); ++y) {
        const uchar *in = picture.constScanLine(source(y, area.height(), picture.height()));
        uchar *line = out.scanLine(y);
        for (int x = 0; x < area.width(); ++x)
            line[x] = in[columns[size_t(x)]];
    }
    return out;
}

} // namespace Stretch
