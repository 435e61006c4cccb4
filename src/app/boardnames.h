#pragma once

#include "app/boardcontrols.h"
#include "language/accessibletexts.h"

#include <QObject>

class WordGame;

// What a screen reader calls each control, in the language of the buttons:
// a tile its syllable (and whether it is in the player's hand), a row what
// it shows and whether it is found, the score and the buttons in the words
// of their captions, the rest from the language file's reader texts
// (AccessibleTexts). A control is named again only when what its name says
// changed: its tile, its row, the count, the hand, or the language.
class BoardNames : public QObject
{
    Q_OBJECT

public:
    // speaker: the speaker switch, named with the board's controls.
    BoardNames(const WordGame &game, const BoardControls &board, QWidget *speaker);

    // A language was chosen: its reader texts, and every name in its words
    // and its captions'.
    void apply(const Profile::Document &languageFile);

private:
    void nameAll();
    void nameTile(int tile);
    void nameRow(int row);
    void nameScore();
    void handChanged(int tile);

    const WordGame &m_game;
    const BoardControls &m_board;
    QWidget *m_speaker;
    AccessibleTexts m_texts;
    int m_inHand = 0;
};
