#pragma once

#include "app/boardcontrols.h"

#include <QObject>
#include <functional>

class PlayController;
class TPanel;
class WordGame;

// Playing by keys. Tab runs one cycle, and Shift+Tab the same backwards:
// the tiles, the open slots, the play button, the a --> A box, the speaker,
// the flag (one stop: its first stripe takes the focus for the three and
// draws its ring round them), the language box while it shows, and the exit
// button, then the first again; a blank tile is passed over, and a click
// gives no control the focus. The ring shows after a key press in the
// window and hides at a press of a mouse button or a finger there
// (FocusRing::shown). On a tile Up and Down move within the tiles, Right goes to its
// row's slot (or the nearest open one); on a slot Up and Down move within
// the open slots and the words of found rows (read as found) and Left goes
// back to the row's tile; neither ever leaves them. Space or Enter picks
// up or puts back a tile and, on a slot, drops the tile in hand there (or
// says the row's word), and the focus stays there while the drop is told;
// Escape anywhere in the window puts the tile back.
// The focus on a slot shows its row, as a hover does. A found row's slot
// closes here, once the focus has left it: a drop, by keys or by a pointer,
// that blanks the focused tile or fills the focused slot moves the focus
// straight to the next tile with a syllable, or to the play button after
// the last word, past no other control (Qt would hand the focus of a
// disabled control down the Tab chain, and the slot it reached would show
// its row).
class BoardFocus : public QObject
{
    Q_OBJECT

public:
    // speaker: the switch after the a --> A box in the Tab chain. showRow:
    // shows a row's hint and picture.
    BoardFocus(WordGame &game, const BoardControls &board, QWidget *speaker, PlayController &play,
               std::function<void(int row)> showRow);
    ~BoardFocus() override;

    // Each returns whether the key was its own.
    bool tileKey(int tile, int key);
    bool slotKey(int row, int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chain(QWidget *speaker);
    // Whether `object` is the window, one of its controls or its window
    // on the screen, which takes its input first.
    bool inWindow(QObject *object) const;
    // The open slot nearest `row` in `step`'s direction (0: either, the row
    // itself first), or none.
    TPanel *openSlot(int row, int step) const;
    // Where Up and Down stop next from `row` in `step`'s direction: an open
    // slot, or the word of a found row, whose slot is closed.
    TPanel *rowStop(int row, int step) const;
    void passOverIfBlank(int tile);
    // Moves the focus off a blank tile or a found row's slot, then closes
    // the slots of found rows.
    void closeSlots();
    // To the next tile after `tile` with a syllable, or to the play button
    // after the last word.
    void moveOnFrom(int tile);

    WordGame &m_game;
    const BoardControls &m_board;
    PlayController &m_play;
    QWidget *m_window;
    int m_blanked = 0; // the tile a drop blanked last
};
