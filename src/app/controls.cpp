#include "app/controls.h"

#include "app/design.h"

#include <QKeyEvent>
#include <QWindow>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionButton>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>
#include <cmath>

bool isPressKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

TPanel::TPanel(QWidget *parent) : QWidget(parent)
{
    // Rows preview their word on every move, not only while a button is held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TPanel::~TPanel()
{
    stopDrag();
}

void TPanel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
    if (accessibleName().isEmpty()) {
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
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

void TPanel::setPicked(bool picked)
{
    if (picked == m_picked)
        return;
    m_picked = picked;
    update();
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent changed(this, checked);
    QAccessible::updateAccessibility(&changed);
}

namespace {

const QColor kPickedFill(255, 205, 0);
// Soft coral: a sign to look again, not an alarm.
const QColor kWarningFill(255, 170, 150);
const QColor kPickedFrame(160, 40, 0);
const QColor kFocusRing(30, 144, 255);

// Line widths at the design's size, grown with the board.
int scaled(const QWidget &control, double designWidth)
{
    const QWidget *window = control.window();
    const double scale = std::min(double(window->width()) / Design::kBoardSize.width(),
                                  double(window->height()) / Design::kBoardSize.height());
    return std::max(2, int(std::lround(designWidth * scale)));
}

// A frame of `width` pixels just inside `r`.
void frame(QPainter &p, const QRect &r, int width, const QColor &color, Qt::Edges edges = FocusRing::kAllEdges)
{
    const int w = std::min({width, r.width() / 2, r.height() / 2});
    if (w <= 0)
        return;
    if (edges & Qt::TopEdge)
        p.fillRect(QRect(r.left(), r.top(), r.width(), w), color);
    if (edges & Qt::BottomEdge)
        p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), color);
    if (edges & Qt::LeftEdge)
        p.fillRect(QRect(r.left(), r.top(), w, r.height()), color);
    if (edges & Qt::RightEdge)
        p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), color);
}

} // namespace

namespace FocusRing {

namespace {
// Set on a window by a key press; cleared by a press of a pointer.
constexpr char kShownProperty[] = "quiravoFocusRingShown";
} // namespace

void paint(QPainter &painter, const QWidget &control, Qt::Edges edges, const QWidget *focused)
{
    if ((focused ? focused : &control)->hasFocus() && shown(*control.window()))
        frame(painter, control.rect(), scaled(control, 3), kFocusRing, edges);
}

bool shown(const QWidget &window)
{
    return window.property(kShownProperty).toBool();
}

void setShown(QWidget &window, bool shown)
{
    if (shown == FocusRing::shown(window))
        return;
    window.setProperty(kShownProperty, shown);
    if (QWidget *focused = window.focusWidget())
        redraw(*focused);
}

void redraw(QWidget &control)
{
    control.update();
    if (QWidget *parent = control.parentWidget())
        for (QWidget *part : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (auto *shape = qobject_cast<TShape *>(part); shape && shape->partOf() == &control)
                shape->update();
}

} // namespace FocusRing

QFont TPanel::captionFont() const
{
    QFont f = font();
    if (m_shrinkFloor <= 0)
        return f;
    const int room = width() - 2; // inside the bevel
    int pixels = QFontInfo(f).pixelSize();
    for (int advance = QFontMetrics(f).horizontalAdvance(m_caption); pixels > m_shrinkFloor && advance > room;
         advance = QFontMetrics(f).horizontalAdvance(m_caption)) {
        pixels = std::max(m_shrinkFloor, std::min(pixels - 1, pixels * room / advance));
        f.setPixelSize(pixels);
    }
    return f;
}

void TPanel::setShrinkFloor(int pixels)
{
    if (pixels == m_shrinkFloor)
        return;
    m_shrinkFloor = pixels;
    update();
}

void TPanel::warn()
{
    if (!m_warning) {
        m_warning = new QTimer(this);
        m_warning->setSingleShot(true);
        m_warning->setInterval(kWarningMs);
        connect(m_warning, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    }
    m_warning->start();
    update();
}

bool TPanel::warned() const
{
    return m_warning && m_warning->isActive();
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, m_picked ? kPickedFill : warned() ? kWarningFill : m_color);
    if (r.width() > 0 && r.height() > 0) {
        // Raised bevel: light on the top and left edges, shadow on the others.
        p.setPen(Qt::white);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QColor(128, 128, 128));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    QRect inner = r;
    if (m_picked) {
        const int w = scaled(*this, 4);
        frame(p, r, w, kPickedFrame);
        inner.adjust(w, w, -w, -w);
    }
    if (hasFocus() && FocusRing::shown(*window()))
        frame(p, inner, scaled(*this, 3), kFocusRing);
    if (m_caption.isEmpty())
        return;
    p.setFont(captionFont());
    p.setPen(palette().color(QPalette::Active, QPalette::WindowText));
    const QRect text = r.adjusted(1, 1, -1, -1);
    p.setClipRect(text);
    p.drawText(text, int(m_alignment | Qt::AlignVCenter) | Qt::TextSingleLine, m_caption);
}

// The second press of a double-click comes as a double-click event, which
// QWidget hands on to mousePressEvent: it starts a drag like any press.
namespace {
bool fromTouch(const QMouseEvent *event)
{
    return event->pointingDevice() && event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
}
} // namespace

void TPanel::mousePressEvent(QMouseEvent *event)
{
    m_secondOfDoubleClick = event->type() == QEvent::MouseButtonDblClick;
    m_touchedAt.reset();
    if (event->button() == Qt::LeftButton && fromTouch(event))
        m_touchedAt = event->globalPosition();
    if (event->button() == Qt::LeftButton) {
        if (m_dragMode == DragMode::Automatic)
            beginDrag(event->globalPosition());
        else
            m_leftPressed = true;
    }
}

void TPanel::mouseMoveEvent(QMouseEvent *event)
{
    // A finger never rests quite still: a tap may wander as far as a drag
    // needs to start.
    if (m_touchedAt && (event->globalPosition() - *m_touchedAt).manhattanLength()
                           >= QGuiApplication::styleHints()->startDragDistance())
        m_touchedAt.reset();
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
    const bool inside = rect().contains(event->position().toPoint());
    const bool click = event->button() == Qt::LeftButton && m_leftPressed && inside;
    const bool tap = event->button() == Qt::LeftButton && m_touchedAt && inside;
    if (event->button() == Qt::LeftButton) {
        m_leftPressed = false;
        m_touchedAt.reset();
    }
    emit mouseReleased(event);
    if (click)
        emit clicked();
    if (tap)
        emit tapped();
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
    const bool starts = !m_dragging;
    if (starts) {
        QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
        // Escape goes to the focused control and losing the window reaches
        // the window alone: watch the whole application while the drag lasts.
        qApp->installEventFilter(this);
    }
    m_dragging = true;
    showDragCursor(globalPos);
    if (starts)
        emit dragStarted();
}

void TPanel::stopDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    qApp->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
}

void TPanel::cancelDrag()
{
    if (!m_dragging)
        return;
    stopDrag();
    emit dragEnded(false);
}

bool TPanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            cancelDrag();
            return true;
        }
        break;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        if (watched == window() || watched == static_cast<QObject *>(window()->windowHandle()))
            cancelDrag();
        break;
    case QEvent::ApplicationStateChange:
        if (QGuiApplication::applicationState() != Qt::ApplicationActive)
            cancelDrag();
        break;
    default:
        break;
    }
    return false;
}

void TPanel::showDragCursor(const QPointF &globalPos)
{
    const Qt::CursorShape shape = dropTargetAt(globalPos) ? Qt::DragMoveCursor : Qt::ForbiddenCursor;
    if (QGuiApplication::overrideCursor()->shape() != shape)
        QGuiApplication::changeOverrideCursor(shape);
}

void TPanel::endDrag(const QPointF &globalPos)
{
    stopDrag();
    TPanel *target = dropTargetAt(globalPos);
    if (target && target->OnDragDrop)
        target->OnDragDrop(this);
    emit dragEnded(!target && rect().contains(mapFromGlobal(globalPos).toPoint()));
}

void TPanel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // A held key would pick a tile up and put it back over and over.
    if (event->isAutoRepeat() && isPressKey(key))
        event->accept();
    else if (OnKeyDown && OnKeyDown(key))
        event->accept();
    else if (m_accessibleRole == QAccessible::Button && isPressKey(key))
        emit activated();
    else
        QWidget::keyPressEvent(event);
}

void TPanel::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The player's move, not the window's: coming back to the window, or
    // opening it, gives the focus to a panel without a word from the player.
    if (event->reason() != Qt::ActiveWindowFocusReason)
        emit entered();
}

namespace {

// The style's square at the design's text size, grown in step with the
// text, and never taller than the box.
class GrowingIndicator : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        if ((metric != PM_IndicatorWidth && metric != PM_IndicatorHeight) || !widget || widget->font().pixelSize() <= 0)
            return base;
        const double scale = double(widget->font().pixelSize()) / Design::pixelsForPoints(Design::kBoardFontPoints);
        return std::clamp(int(std::lround(base * scale)), base, std::max(base, widget->height()));
    }
};

} // namespace

TCheckBox::TCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    // One for every box, kept by the application: a widget does not own its style.
    static QPointer<GrowingIndicator> growing;
    if (!growing) {
        growing = new GrowingIndicator;
        growing->setParent(qApp);
    }
    setStyle(growing);
}

void TCheckBox::paintEvent(QPaintEvent *event)
{
    QCheckBox::paintEvent(event);
    QPainter p(this);
    FocusRing::paint(p, *this);
}

void TCheckBox::initStyleOption(QStyleOptionButton *option) const
{
    QCheckBox::initStyleOption(option);
    // The style's own focus frame follows the board's ring.
    if (!FocusRing::shown(*window()))
        option->state &= ~QStyle::State_HasFocus;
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
    FocusRing::paint(p, *this, m_ringEdges, m_whole);
}

void TShape::setPartOf(TShape *whole)
{
    m_whole = whole;
    setFocusPolicy(Qt::NoFocus);
}

void TShape::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    updateRing();
}

void TShape::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    updateRing();
}

void TShape::updateRing()
{
    FocusRing::redraw(*this);
}

void TShape::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased(event);
}

void TShape::keyPressEvent(QKeyEvent *event)
{
    if (!isPressKey(event->key()))
        QWidget::keyPressEvent(event);
    else if (!event->isAutoRepeat())
        emit activated();
}

// The meta-object code of controls.h, built with this file so that its headers
// are not parsed again in a file of its own.
#include "moc_controls.cpp"
