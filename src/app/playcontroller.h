#pragma once

#include "app/boardcontrols.h"

#include <QObject>
#include <functional>

class WordGame;

// The player's hand: picking a tile up, putting it back, dropping a tile on
// a row and saying a row's word. Every way of playing calls these actions:
// a drag (a press, then a drop or a release), a tap, a key, a screen
// reader's press. The tile in hand is the game's (WordGame::picked); this
// shows it on the tiles, and puts it back at a press anywhere but a tile or
// an open row of its window.
class PlayController : public QObject
{
    Q_OBJECT

public:
    // say: says a text in the words' voice. showRow: shows a row's hint and
    // picture, as a hover does.
    PlayController(WordGame &game, const BoardControls &board, QWidget *window,
                   std::function<void(const QString &)> say, std::function<void(int row)> showRow);
    ~PlayController() override;

    // A press on tile `tile`, which may become a drag: says its syllable and
    // puts back another tile in hand. A press on the tile in hand only
    // begins the tap that puts it back.
    void press(int tile);
    // The end of that press. Released on the tile itself (a click or a
    // tap): picks it up, or puts it back if it was in hand, but the second
    // press of a double-click leaves it in hand; dropped or released
    // elsewhere, a tile in hand goes back.
    void release(int tile, bool onItself);
    // A key or a reader's press on `tile`: picks it up, saying its
    // syllable, or puts it back if it was in hand.
    void toggle(int tile);

    // Whether a drag from `source` may end on a slot: only a tile's may.
    bool accepts(const QObject *source) const;
    // Drops `tile` on the slot of `row`; a right one completes the row and
    // closes its slot.
    void drop(int tile, int row);
    // A tap on the slot of `row`: drops the tile in hand there when the
    // slot is open, or else puts it back.
    void tapSlot(int row);
    // A tap on row `row`'s word, or a key on its slot: drops the tile in
    // hand as tapSlot does, or with none in hand says the word and shows
    // the row.
    void tapRow(int row);
    // Puts back the tile in hand, if any.
    void putBack();

    // Which tile (1..10) `panel` is, or 0.
    int tileOf(const QObject *panel) const;

signals:
    // The player took `tile` into the hand.
    void pickedUp(int tile);
    // The player put `tile` back; a drop puts none back this way.
    void returned(int tile);
    // `tile` was dropped on the open slot of `row` and does not fit: it is
    // back already.
    void missed(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pick(int tile);
    void showInHand(int tile);

    WordGame &m_game;
    const BoardControls &m_board;
    QWidget *m_window;
    std::function<void(const QString &)> m_say;
    std::function<void(int row)> m_showRow;
};
