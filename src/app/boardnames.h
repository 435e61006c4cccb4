#pragma once

#include "app/boardcontrols.h"
#include "language/accessibletexts.h"

#include <QHash>
#include <QObject>

class WordGame;

// What a screen reader calls each control, in the language of the buttons:
// a tile its syllable (and whether it is in the player's hand), a row what
// it shows and whether it is found, the score and the buttons in the words
// of their captions, the rest from the language file's reader texts
// (AccessibleTexts). A control is named again only when what its name says
// changed: its tile, its row, the count, the hand, or the language. The
// control that has the focus is named again only once the focus has left
// it: Orca 43 cannot read the change Qt sends for it, and says nothing but
// an error; what changed there is told (BoardAnnouncer). A found row is
// named on its word too, where the keys reach it once its slot is closed.
class BoardNames : public QObject
{
    Q_OBJECT

public:
    // speaker: the speaker switch, named with the board's controls.
    BoardNames(const WordGame &game, const BoardControls &board, QWidget *speaker);

    // A language was chosen: its reader texts, and every name in its words
    // and its captions'.
    void apply(const Profile::Document &languageFile);
    // The reader texts of the buttons' language.
    const AccessibleTexts &texts() const { return m_texts; }

private:
    void nameAll();
    void nameTile(int tile);
    void nameRow(int row);
    void nameScore();
    void handChanged(int tile);
    void name(QWidget *control, const QString &text);
    void focusLeft();

    const WordGame &m_game;
    const BoardControls &m_board;
    QWidget *m_speaker;
    AccessibleTexts m_texts;
    int m_inHand = 0;
    // Names waiting for the focus to leave their control.
    QHash<QWidget *, QString> m_waiting;
};
