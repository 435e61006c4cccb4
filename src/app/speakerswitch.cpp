#include "app/speakerswitch.h"

#include "app/controls.h"

#include <QPainter>
#include <QPainterPath>

TSpeakerSwitch::TSpeakerSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setChecked(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void TSpeakerSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn in a 22 x 22 box scaled to the control, so it grows with the board.
    const qreal side = qMin(width(), height());
    p.translate((width() - side) / 2, (height() - side) / 2);
    p.scale(side / 22.0, side / 22.0);

    const QColor ink = isEnabled() ? QColor(40, 40, 40) : QColor(140, 140, 140);
    QPainterPath body;
    body.moveTo(2, 8);
    body.lineTo(6, 8);
    body.lineTo(11, 3);
    body.lineTo(11, 19);
    body.lineTo(6, 14);
    body.lineTo(2, 14);
    body.closeSubpath();
    p.fillPath(body, ink);

    if (isChecked()) {
        p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(8, 7, 6, 8), -60 * 16, 120 * 16);
        p.drawArc(QRectF(7, 4, 11, 14), -60 * 16, 120 * 16);
        p.drawArc(QRectF(6, 1, 15, 20), -60 * 16, 120 * 16);
    } else {
        p.setPen(QPen(QColor(200, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 8), QPointF(20, 14));
        p.drawLine(QPointF(20, 8), QPointF(14, 14));
    }
    p.resetTransform();
    p.setRenderHint(QPainter::Antialiasing, false);
    FocusRing::paint(p, *this);
}

// The meta-object code of speakerswitch.h, built with this file so that its headers
// are not parsed again in a file of its own.
#include "moc_speakerswitch.cpp"
