#pragma once

#include <QAccessible>
#include <QColor>
#include <QCheckBox>
#include <QWidget>

#include <QMouseEvent>
#include <functional>
#include <optional>

class QPainter;
class QTimer;

// Space, Return or Enter: the keys that press a button.
bool isPressKey(int key);

// A flat panel with a raised one-pixel bevel and a one-line caption.

class TPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    explicit TPanel(QWidget *parent = nullptr);
    ~TPanel() override;

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);

    // The font the caption is drawn in: the panel's own, or, once a floor is
    // set, a smaller one when the caption would run past the panel's edges
    // (a translated button text longer than the design's), never below the
    // floor's pixel size. Without a floor (0, the default) a caption is
    // always drawn in the panel's own font, and what runs past its edges is
    // cut off: a word or a hint never shrinks to a few pixels.
    QFont captionFont() const;
    void setShrinkFloor(int pixels);

    // Drag source. In automatic mode the left button going down starts a
    // drag at once (no threshold; such a press is never a click). While the
    // button is held the control under the pointer is asked whether it
    // accepts; releasing over one that does drops this panel on it.
    enum class DragMode { Manual, Automatic };
    void setDragMode(DragMode mode) { m_dragMode = mode; }
    DragMode dragMode() const { return m_dragMode; }
    bool dragging() const { return m_dragging; }
    // Ends a drag with no drop and gives the pointer its cursor back: on
    // Escape, and whenever the window loses the mouse (hidden, minimised,
    // another window or desktop activated).
    void cancelDrag();

    // Shown in the player's hand: a bright fill and a thick frame, plain
    // from across a classroom.
    bool picked() const { return m_picked; }
    void setPicked(bool picked);

    // Drawn in a soft warning tint for a moment, then as before: where a
    // tile that did not fit was dropped. Warned again while it shows, the
    // moment starts over.
    static constexpr int kWarningMs = 330;
    void warn();
    bool warned() const;

    // What a screen reader is told the panel is; its name is its
    // accessibleName, or else its caption.
    QAccessible::Role accessibleRole() const { return m_accessibleRole; }
    void setAccessibleRole(QAccessible::Role role) { m_accessibleRole = role; }

    // Drop target: whether a drag from `source` may end here, and the drop.
    // A panel without OnDragOver refuses every drag.
    std::function<bool(QObject *source)> OnDragOver;
    std::function<void(QObject *source)> OnDragDrop;

    // A key pressed while the panel has the focus; returning false hands it
    // on: Space or Enter then activate a button, other keys go to the
    // controls around it. A held Space or Enter comes once: its repeats
    // reach no one.
    std::function<bool(int key)> OnKeyDown;

    // A press with no pointer, a screen reader's: what a click on it does.
    void activate() { emit activated(); }

    // Whether the press that began the last click, tap or drag was the
    // second of a double-click: within the system's interval of the first.
    bool secondOfDoubleClick() const { return m_secondOfDoubleClick; }

signals:
    // A press and release of the left button inside the panel.
    void clicked();
    void mouseMoved(QMouseEvent *event);
    void mouseReleased(QMouseEvent *event);
    // A finger touched the panel and left it without moving: on a touch
    // screen the only way to point at a control without pressing it.
    void tapped();
    // A drag from this panel began, and ended: dropped, or released with no
    // drop, over this panel itself (`onItself`: a click or a tap) or
    // elsewhere, or broken off.
    void dragStarted();
    void dragEnded(bool onItself);
    // The player moved the keyboard focus to the panel.
    void entered();
    // Pressed without a pointer (activate), or a button's Space or Enter.
    void activated();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The panel that would take a drop at this point of the screen, or none.
    TPanel *dropTargetAt(const QPointF &globalPos);
    void beginDrag(const QPointF &globalPos);
    void showDragCursor(const QPointF &globalPos);
    void endDrag(const QPointF &globalPos);
    // Ends a drag, telling no one: the panel may be going.
    void stopDrag();

    QString m_caption;

    int m_shrinkFloor = 0;
    QColor m_color{Qt::lightGray};
    Qt::Alignment m_alignment = Qt::AlignCenter;
    bool m_leftPressed = false;
    bool m_secondOfDoubleClick = false;
    DragMode m_dragMode = DragMode::Manual;
    bool m_dragging = false;
    std::optional<QPointF> m_touchedAt; // a touch that may still be a tap
    bool m_picked = false;
    QTimer *m_warning = nullptr; // running while the tint shows
    QAccessible::Role m_accessibleRole = QAccessible::StaticText;
};

// The keyboard focus, drawn inside a control's own rectangle so that it
// never covers a neighbour, as thick as the board is large.
namespace FocusRing {
inline constexpr Qt::Edges kAllEdges = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
// `edges`: the sides of the ring this control draws, when it is one part of
// a control that others make up with it. Drawn only while the ring shows in
// the control's window and `focused` (the control itself, or the whole it is
// a part of) has the focus.
void paint(QPainter &painter, const QWidget &control, Qt::Edges edges = kAllEdges, const QWidget *focused = nullptr);
// Whether the ring shows in `window`: after each key press, until a press
// of a mouse button or a finger; a player who points sees no ring, one who
// plays by keys sees it from the first key. Hiding
// or showing repaints the control with the focus.
bool shown(const QWidget &window);
void setShown(QWidget &window, bool shown);
// Repaints `control` and the parts it takes the focus for (TShape::partOf),
// which draw their sides of its ring.
void redraw(QWidget &control);
}

// The design's check box, with the board's focus ring, and a square that
// grows with its text as the board does (the style's own stays small on a
// large screen).
class TCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit TCheckBox(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void initStyleOption(QStyleOptionButton *option) const override;
};

// A filled rectangle with a black one-pixel outline.
class TShape : public QWidget
{
    Q_OBJECT

public:
    explicit TShape(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // Shapes that make up one control (the flag's stripes): `whole` takes
    // the focus for them all, and each draws its sides of its one ring. A
    // part takes no focus itself (a focus proxy would put it in the Tab
    // chain and report it focused too) and is no control of its own to a
    // reader.
    void setRingEdges(Qt::Edges edges) { m_ringEdges = edges; }
    void setPartOf(TShape *whole);
    TShape *partOf() const { return m_whole; }

    // A press with no pointer, a screen reader's: what a click on it does.
    void activate() { emit activated(); }

signals:
    void mouseReleased(QMouseEvent *event);
    // Space or Enter while the shape has the keyboard focus (once while
    // held), or activate(): what a click on it does, for a player without a
    // mouse.
    void activated();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Repaints this shape and those it is the focus proxy of.
    void updateRing();

    QColor m_color{Qt::white};
    Qt::Edges m_ringEdges = FocusRing::kAllEdges;
    TShape *m_whole = nullptr;
};
