#include "app/playcontroller.h"

#include "app/controls.h"
#include "catalogue/picturename.h"
#include "game/wordgame.h"

#include <QApplication>
#include <QEvent>

PlayController::PlayController(WordGame &game, const BoardControls &board, QWidget *window,
                               std::function<void(const QString &)> say, std::function<void(int row)> showRow)
    : m_game(game), m_board(board), m_window(window), m_say(std::move(say)),
      m_showRow(std::move(showRow))
{
    connect(&m_game, &WordGame::pickedChanged, this, &PlayController::showInHand);
}

PlayController::~PlayController()
{
    qApp->removeEventFilter(this);
}

void PlayController::press(int tile)
{
    if (m_game.picked() == tile)
        return;
    putBack();
    m_say(m_game.tileText(tile));
}

void PlayController::release(int tile, bool onItself)
{
    // A child who taps twice in a row means to pick the tile up: the second
    // tap of a double-click never puts it back.
    if (onItself && m_board.tile(tile)->secondOfDoubleClick()) {
        if (m_game.picked() != tile)
            pick(tile);
        return;
    }
    if (onItself && m_game.picked() != tile)
        pick(tile);
    else if (m_game.picked() == tile)
        putBack();
}

void PlayController::toggle(int tile)
{
    if (m_game.picked() == tile) {
        putBack();
        return;
    }
    pick(tile);
    m_say(m_game.tileText(tile));
}

void PlayController::pick(int tile)
{
    m_game.pick(tile);
    // A blank tile holds nothing to pick up.
    if (m_game.picked() == tile)
        emit pickedUp(tile);
}

bool PlayController::accepts(const QObject *source) const
{
    return tileOf(source) != 0;
}

void PlayController::drop(int tile, int row)
{
    const bool open = m_board.slot(row)->isEnabled();
    if (!m_game.drop(row, tile) && open)
        emit missed(row);
}

void PlayController::tapSlot(int row)
{
    if (const int tile = m_game.picked(); tile && m_board.slot(row)->isEnabled())
        drop(tile, row);
    else
        putBack();
}

void PlayController::tapRow(int row)
{
    if (m_game.picked()) {
        tapSlot(row);
        return;
    }
    // Said first: a picture that fails to show must not keep the word unheard.
    m_say(Derive::word(m_game.word(row).text));
    m_showRow(row);
}

void PlayController::putBack()
{
    if (const int tile = m_game.picked()) {
        m_game.pick(0);
        emit returned(tile);
    }
}

int PlayController::tileOf(const QObject *panel) const
{
    for (int n = 1; n <= BoardControls::kRows; ++n)
        if (panel && m_board.tile(n) == panel)
            return n;
    return 0;
}

void PlayController::showInHand(int picked)
{
    for (int n = 1; n <= BoardControls::kRows; ++n)
        m_board.tile(n)->setPicked(n == picked);
    qApp->removeEventFilter(this);
    if (picked)
        qApp->installEventFilter(this);
}

bool PlayController::eventFilter(QObject *watched, QEvent *event)
{
    // A press on anything but a tile or a row puts the tile in hand back:
    // those decide for themselves (a closed slot passes its press on to the
    // board).
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press && m_game.picked()) {
        auto *w = qobject_cast<QWidget *>(watched);
        bool row = false;
        for (int n = 1; n <= BoardControls::kRows && w; ++n)
            row = row || w == m_board.tile(n) || w == m_board.slot(n) || w == m_board.tailPanel(n);
        if (w && w->window() == m_window && !(row && w->isEnabled()))
            putBack();
    }
    return QObject::eventFilter(watched, event);
}
