#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

// Keeps every control of the board at fixed ratios of the board's size.
// Ratios are taken once, in single precision, from the design; every layout
// starts again from them, so shrinking to nothing and growing back does not drift.
class BoardScaler
{
public:
    // boardDesign: the board's size in the design, which every control's
    // design rectangle is relative to.
    explicit BoardScaler(QSize boardDesign) : m_boardDesign(boardDesign) {}

    struct Ratios
    {
        float left = 0, top = 0, width = 0, height = 0;
        float fontByWidth = 0, fontByHeight = 0; // 0: no font to scale
        int clientInset = 0;                     // border eaten from the client area
    };

    // A product formed exactly, rounded half to even.
    static int scaled(int size, float ratio);
    static QRect scaledRect(const Ratios &r, QSize area);
    // The smaller of the two single-precision products, truncated; never below 1.
    static int fontPoints(const Ratios &r, QSize client);
    static Ratios ratios(const QRect &design, QSize parentDesign, int fontPoints, int clientInset = 0);

    // A control placed on the board.
    void add(QWidget *control, const QRect &design, int fontPoints, int clientInset = 0);
    // A control filling its parent inside the parent's one-pixel bevel.
    void addFill(QWidget *control);

    // Lays the board out for its current size; a layout at the size of the
    // previous one changes nothing.
    void layout(QWidget *board);
    // The smallest font in pixels the last layout gave a control.
    int smallestFontPixels() const { return m_smallestFont; }

private:
    struct Item
    {
        QPointer<QWidget> control;
        Ratios ratios;
    };
    QSize m_boardDesign;
    std::vector<Item> m_items;
    std::vector<QPointer<QWidget>> m_fills;
    QSize m_lastSize{-1, -1};
    int m_smallestFont = 0;
};
