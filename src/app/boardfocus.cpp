/*
 * Moves the keyboard focus round the board and turns key presses into play. The constructor lays
 * the Tab chain, hangs key handlers on the panels and listens to the game; from then on, handlers
 * and signals do the work. Presses on tiles and slots go to the play controller, while arrows only
 * move the focus. When a drop changes the board, the blanked tile is recorded first and the
 * completed row's slot is closed afterwards, starting from that record. An application-wide event
 * filter sees what the panels' handlers do not: when to show the focus ring, and an Escape left
 * over.
 */
#include "app/boardfocus.h"

#include "app/combobox.h"
#include "app/controls.h"
#include "app/errorbox.h"
#include "app/playcontroller.h"
#include "game/wordgame.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QWindow>

#include <algorithm>

BoardFocus::BoardFocus(WordGame &game, const BoardControls &board, QWidget *speaker, PlayController &play,
                       std::function<void(int row)> showRow)
    : m_game(game), m_board(board), m_play(play), m_window(board.PannelloPrincipale->window())
{
    chain(speaker);
    for (int row = 1; row <= BoardControls::kRows; ++row) {
        m_board.tile(row)->OnKeyDown = ErrorBox::guarded([this, row](int key) { return tileKey(row, key); });
        m_board.slot(row)->OnKeyDown = ErrorBox::guarded([this, row](int key) { return slotKey(row, key); });
        // A found row's word stands in for its closed slot.
        m_board.tailPanel(row)->OnKeyDown = m_board.slot(row)->OnKeyDown;
        connect(m_board.slot(row), &TPanel::entered, this, ErrorBox::guarded([showRow, row] { showRow(row); }));
    }
    connect(&m_game, &WordGame::tileChanged, this, &BoardFocus::passOverIfBlank);
    // After the reader was told the drop on the slot. The last word's slot
    // waits for the play button, which the window shows at finished.
    connect(&m_game, &WordGame::rowCompleted, this, [this] {
        // At the last word the count already equals kRows, so this does nothing and the finished
        // connection below closes the slots instead.
        if (m_game.FoundCount() < WordGame::kRows)
            closeSlots();
    });
    connect(&m_game, &WordGame::finished, this, &BoardFocus::closeSlots);
    // Keys and pointers reach the controls first: the ring, and Escape that
    // no control took, are seen from the application's side.
    qApp->installEventFilter(this);
}

BoardFocus::~BoardFocus()
{
    qApp->removeEventFilter(this);
}

void BoardFocus::chain(QWidget *speaker)
{
    // A click moves no focus: only Tab and the arrows do.
    QWidget *previous = nullptr;
    // Links each widget after the one before it; the first call only records its widget.
    // `previous` carries over from the loop to the list further down, which makes one continuous
    // chain.
    auto chain = [&previous](QWidget *w) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    };
    // Panels 1 to 10 are the tiles and 11 to 20 the slots, so Tab runs through all the tiles
    // before the first slot.
    for (int n = 1; n <= 2 * BoardControls::kRows; ++n) {
        m_board.Panel(n)->setFocusPolicy(Qt::TabFocus);
        chain(m_board.Panel(n));
    }
    m_board.playButton->setFocusPolicy(Qt::TabFocus);
    m_board.MaiuscoloMinuscolo->setFocusPolicy(Qt::TabFocus);
    m_board.RichiamaLingua1->setFocusPolicy(Qt::TabFocus);
    // Each stripe draws only its outer edges, the middle one neither side, so the three together
    // look like one ring.
    m_board.RichiamaLingua1->setRingEdges(Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge);
    m_board.RichiamaLingua2->setRingEdges(Qt::TopEdge | Qt::BottomEdge);
    m_board.RichiamaLingua3->setRingEdges(Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge);
    for (TShape *stripe : {m_board.RichiamaLingua2, m_board.RichiamaLingua3})
        stripe->setPartOf(m_board.RichiamaLingua1);
    m_board.Esci->setFocusPolicy(Qt::TabFocus);
    for (QWidget *w : std::initializer_list<QWidget *>{m_board.playButton, m_board.MaiuscoloMinuscolo, speaker,
                                                       m_board.RichiamaLingua1, m_board.SceltaLingua, m_board.Esci})
        chain(w);
    // The window opens ready to deal, whatever the order of creation.
    m_board.playButton->setFocus(Qt::OtherFocusReason);
}

bool BoardFocus::tileKey(int n, int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The clamp keeps Up on tile 1 and Down on tile 10 where they are. A blank tile can still
        // be reached this way, since setFocus() does not heed the focus policy.
        m_board.tile(std::clamp(n + (key == Qt::Key_Up ? -1 : 1), 1, BoardControls::kRows))->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_Right:
        if (TPanel *target = openSlot(n, 0))
            target->setFocus(Qt::TabFocusReason);
        return true;
    default:
        if (!isPressKey(key))
            return false;
        m_play.toggle(n);
        return true;
    }
}

bool BoardFocus::slotKey(int row, int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // With no stop left in that direction the focus stays, and the key still counts as taken.
        if (TPanel *target = rowStop(row, key == Qt::Key_Up ? -1 : 1))
            target->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_Left:
        m_board.tile(row)->setFocus(Qt::TabFocusReason);
        return true;
    default:
        if (!isPressKey(key))
            return false;
        // The drop is made, and told, where the focus is; closing the slot
        // moves it on.
        m_play.tapRow(row);
        return true;
    }
}

bool BoardFocus::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        // Only notes the kind of input; the event goes on to its receiver.
        if (inWindow(watched))
            FocusRing::setShown(*m_window, event->type() == QEvent::KeyPress);
        break;
    default:
        break;
    }
    // Escape that no control of the window took.
    if (watched == m_window && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        ErrorBox::guard([this] { m_play.putBack(); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool BoardFocus::inWindow(QObject *object) const
{
    if (auto *widget = qobject_cast<QWidget *>(object))
        return widget->window() == m_window;
    // The null check matters: without it a null object would match a window that has no handle
    // yet.
    return object && object == static_cast<QObject *>(m_window->windowHandle());
}

TPanel *BoardFocus::openSlot(int row, int step) const
{
    // With step 0 the distance grows from the row itself, the upper row first: from row 4 it tries
    // 4, 3, 5, 2, 6. With a step both candidates are the same row.
    for (int d = step ? 1 : 0; d < BoardControls::kRows; ++d)
        for (int r : {row + (step ? step * d : -d), row + (step ? step * d : d)})
            if (r >= 1 && r <= BoardControls::kRows && m_board.slot(r)->isEnabled())
                return m_board.slot(r);
    return nullptr;
}

TPanel *BoardFocus::rowStop(int row, int step) const
{
    for (int r = row + step; r >= 1 && r <= BoardControls::kRows; r += step) {
        if (m_board.slot(r)->isEnabled())
            return m_board.slot(r);
        if (m_game.isCompleted(r))
            return m_board.tailPanel(r);
    }
    return nullptr;
}

void BoardFocus::passOverIfBlank(int n)
{
    // Tab passes over a blank tile: it holds nothing to pick up.
    const bool blank = m_game.tileText(n).isEmpty();
    // Changing the policy does not take the focus from a tile that has it; closeSlots() does that.
    m_board.tile(n)->setFocusPolicy(blank ? Qt::NoFocus : Qt::TabFocus);
    if (blank)
        m_blanked = n;
}

void BoardFocus::closeSlots()
{
    // The window's own focus widget, which is known even while another window is active.
    QWidget *focused = m_window->focusWidget();
    const int n = m_play.tileOf(focused);
    bool leave = n && m_game.tileText(n).isEmpty();
    for (int row = 1; row <= BoardControls::kRows; ++row)
        leave = leave || (focused == m_board.slot(row) && m_game.isCompleted(row));
    if (leave)
        moveOnFrom(m_blanked);
    for (int row = 1; row <= BoardControls::kRows; ++row)
        if (m_game.isCompleted(row))
            m_board.slot(row)->setEnabled(false);
}

void BoardFocus::moveOnFrom(int n)
{
    for (int k = 1; k < BoardControls::kRows; ++k) {
        // Wraps round past the last tile: from 9 it tries 10, then 1, up to 8, and never 9 itself.
        const int t = (n - 1 + k) % BoardControls::kRows + 1;
        if (!m_game.tileText(t).isEmpty()) {
            m_board.tile(t)->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // The button has to be visible by the time finished gets here, or the focus is not moved to
    // it.
    if (m_board.playButton->isVisible())
        m_board.playButton->setFocus(Qt::TabFocusReason);
}
