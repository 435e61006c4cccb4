#include "app/controls.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

TPanel::TPanel(QWidget *parent) : QWidget(parent)
{
    // Rows preview their word on every move, not only while a button is held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TPanel::~TPanel()
{
    if (m_dragging)
        QGuiApplication::restoreOverrideCursor();
}

void TPanel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void TPanel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void TPanel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, m_color);
    if (r.width() > 0 && r.height() > 0) {
        // Raised bevel: light on the top and left edges, shadow on the others.
        p.setPen(Qt::white);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QColor(128, 128, 128));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    if (m_caption.isEmpty())
        return;
    p.setFont(font());
    p.setPen(palette().color(QPalette::Active, QPalette::WindowText));
    const QRect text = r.adjusted(1, 1, -1, -1);
    p.setClipRect(text);
    p.drawText(text, int(m_alignment | Qt::AlignVCenter) | Qt::TextSingleLine, m_caption);
}

// The second press of a double-click comes as a double-click event, which
// QWidget hands on to mousePressEvent: it starts a drag like any press.
void TPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (m_dragMode == DragMode::Automatic)
            beginDrag(event->globalPosition());
        else
            m_leftPressed = true;
    }
    emit mousePressed(event);
}

void TPanel::mouseMoveEvent(QMouseEvent *event)
{
    // The press gave this panel the mouse: every move of the drag comes here.
    if (m_dragging)
        showDragCursor(event->globalPosition());
    emit mouseMoved(event);
}

void TPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging && event->button() == Qt::LeftButton) {
        endDrag(event->globalPosition());
        emit mouseReleased(event);
        return;
    }
    const bool click = event->button() == Qt::LeftButton && m_leftPressed
                       && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_leftPressed = false;
    emit mouseReleased(event);
    if (click)
        emit clicked();
}

TPanel *TPanel::dropTargetAt(const QPointF &globalPos)
{
    QWidget *w = QApplication::widgetAt(globalPos.toPoint());
    // A disabled control is never asked: the pointer counts as over its parent.
    while (w && !w->isEnabled())
        w = w->parentWidget();
    auto *panel = qobject_cast<TPanel *>(w);
    return panel && panel->OnDragOver && panel->OnDragOver(this) ? panel : nullptr;
}

void TPanel::beginDrag(const QPointF &globalPos)
{
    // Override cursors stack: push one per drag only.
    if (!m_dragging)
        QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
    m_dragging = true;
    showDragCursor(globalPos);
}

void TPanel::showDragCursor(const QPointF &globalPos)
{
    const Qt::CursorShape shape = dropTargetAt(globalPos) ? Qt::DragMoveCursor : Qt::ForbiddenCursor;
    if (QGuiApplication::overrideCursor()->shape() != shape)
        QGuiApplication::changeOverrideCursor(shape);
}

void TPanel::endDrag(const QPointF &globalPos)
{
    m_dragging = false;
    QGuiApplication::restoreOverrideCursor();
    if (TPanel *target = dropTargetAt(globalPos); target && target->OnDragDrop)
        target->OnDragDrop(this);
}

TShape::TShape(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TShape::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TShape::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased(event);
}
