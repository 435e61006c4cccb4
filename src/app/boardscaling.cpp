/*
 * Keeps controls in proportion by storing each design rectangle as fractions of the board and
 * multiplying them by its current size. Controls are registered first through add() and addFill();
 * layout() then applies the fractions, derives the fonts from the new sizes and records the
 * smallest. A control registered after a layout is placed only once the board's size changes.
 */
#include "app/boardscaling.h"

#include "app/design.h"

#include <algorithm>
#include <cmath>

// Size 5 at ratio 0.5 gives 2, size 7 gives 4.
int BoardScaler::scaled(int size, float ratio)
{
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    return int(std::nearbyint(double(size) * double(ratio)));
}

QRect BoardScaler::scaledRect(const Ratios &r, QSize area)
{
    return QRect(scaled(area.width(), r.left), scaled(area.height(), r.top),
                 scaled(area.width(), r.width), scaled(area.height(), r.height));
}

int BoardScaler::fontPoints(const Ratios &r, QSize client)
{
    const float a = float(double(r.fontByWidth) * client.width());
    const float b = float(double(r.fontByHeight) * client.height());
    const int points = int(std::trunc(std::min(a, b)));
    return std::max(points, 1);
}

BoardScaler::Ratios BoardScaler::ratios(const QRect &design, QSize parentDesign, int fontPoints,
                                        int clientInset)
{
    Ratios r;
    r.left = float(double(design.x()) / parentDesign.width());
    r.top = float(double(design.y()) / parentDesign.height());
    r.width = float(double(design.width()) / parentDesign.width());
    r.height = float(double(design.height()) / parentDesign.height());
    r.clientInset = clientInset;
    if (fontPoints > 0) {
        // Both design sides must exceed the inset. A 10-point font in a 41 by 21 design with inset
        // 1 gives 0.25 and 0.5; a client of 80 by 30 then allows 20 and 15 points, so 15 is used.
        r.fontByWidth = float(double(fontPoints) / (design.width() - clientInset));
        r.fontByHeight = float(double(fontPoints) / (design.height() - clientInset));
    }
    return r;
}

void BoardScaler::add(QWidget *control, const QRect &design, int fontPoints, int clientInset)
{
    m_items.push_back({control, ratios(design, m_boardDesign, fontPoints, clientInset)});
}

void BoardScaler::addFill(QWidget *control)
{
    m_fills.push_back(control);
}

void BoardScaler::layout(QWidget *board)
{
    const QSize size = board->size();
    if (size == m_lastSize)
        return;
    m_lastSize = size;

    // Hidden from painting while the controls move, so the board repaints once.
    board->setUpdatesEnabled(false);
    m_smallestFont = 0;
    for (const Item &item : m_items) {
        QWidget *w = item.control;
        if (!w)
            continue;
        w->setGeometry(scaledRect(item.ratios, size));
        if (item.ratios.fontByWidth > 0) {
            // Read after setGeometry(), so the font fits the size just given; a side smaller than
            // the inset counts as 0, which ends in one point.
            const QSize client(std::max(0, w->width() - item.ratios.clientInset),
                               std::max(0, w->height() - item.ratios.clientInset));
            QFont f = w->font();
            f.setPixelSize(Design::pixelsForPoints(fontPoints(item.ratios, client)));
            w->setFont(f);
            if (m_smallestFont == 0 || f.pixelSize() < m_smallestFont)
                m_smallestFont = f.pixelSize();
        }
    }
    // Last, because a fill's parent may itself have just been resized.
    for (const auto &fill : m_fills)
        if (fill && fill->parentWidget())
            fill->setGeometry(fill->parentWidget()->rect().adjusted(1, 1, -1, -1));
    board->setUpdatesEnabled(true);
}
