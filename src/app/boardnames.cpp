#include "app/boardnames.h"

#include "app/combobox.h"
#include "app/controls.h"
#include "app/jpegimage.h"
#include "game/wordgame.h"

#include <QApplication>
#include <QCheckBox>

void BoardNames::name(QWidget *control, const QString &text)
{
    // Only a real change: a reader is told of each.
    if (control->accessibleName() == text) {
        m_waiting.remove(control);
        return;
    }
    if (control == QApplication::focusWidget())
        m_waiting.insert(control, text);
    else
        control->setAccessibleName(text);
}

void BoardNames::focusLeft()
{
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        if (it.key() == QApplication::focusWidget()) {
            ++it;
            continue;
        }
        it.key()->setAccessibleName(it.value());
        it = m_waiting.erase(it);
    }
}

BoardNames::BoardNames(const WordGame &game, const BoardControls &board, QWidget *speaker)
    : m_game(game), m_board(board), m_speaker(speaker)
{
    connect(&m_game, &WordGame::tileChanged, this, &BoardNames::nameTile);
    connect(&m_game, &WordGame::rowChanged, this, &BoardNames::nameRow);
    connect(&m_game, &WordGame::foundCountChanged, this, &BoardNames::nameScore);
    connect(&m_game, &WordGame::pickedChanged, this, &BoardNames::handChanged);
    // Queued: after Qt has told the reader of the new focus, so that the
    // rename is of a control the reader has left.
    connect(qApp, &QApplication::focusChanged, this, &BoardNames::focusLeft, Qt::QueuedConnection);
    nameAll();
}

void BoardNames::apply(const Profile::Document &languageFile)
{
    m_texts.apply(languageFile);
    nameAll();
}

void BoardNames::nameAll()
{
    for (int n = 1; n <= BoardControls::kRows; ++n) {
        nameTile(n);
        nameRow(n);
    }
    nameScore();
    // The buttons in the words of their captions, which a language file
    // sets; in small letters, which a reader does not spell.
    for (TPanel *button : {m_board.playButton, m_board.Esci})
        name(button, button->caption().toLower());
    name(m_board.MaiuscoloMinuscolo, m_texts.capitals);
    name(m_speaker, m_texts.speech);
    for (QWidget *flag : std::initializer_list<QWidget *>{m_board.RichiamaLingua1, m_board.RichiamaLingua2,
                                                          m_board.RichiamaLingua3, m_board.SceltaLingua})
        name(flag, m_texts.language);
    name(m_board.Immagine, m_texts.picture);
}

void BoardNames::nameTile(int n)
{
    // Said as a reader's focus rests on it: readers speak a change of the
    // focused control's name, and not one of its checked state.
    name(m_board.tile(n), m_texts.tileName(m_game.tileText(n), m_game.picked() == n));
}

void BoardNames::nameRow(int row)
{
    const bool found = m_game.isCompleted(row);
    // A found word is one word to a reader, though its slot keeps the case
    // it was dropped in.
    QString shown = found ? m_game.slotText(row) + m_game.rowText(row) : m_game.rowText(row);
    if (found && !m_board.MaiuscoloMinuscolo->isChecked())
        shown = shown.toLower();
    const QString said = m_texts.rowName(row, shown, found);
    name(m_board.slot(row), said);
    // Its word is where the keys stop on a found row; an open row's word
    // says what it shows (its caption, with no name).
    name(m_board.tailPanel(row), found ? said : QString());
}

void BoardNames::nameScore()
{
    // In the words of the captions around it, which a language file sets.
    const QString said = QStringLiteral("%1 %2 %3")
                             .arg(m_board.foundLabel->caption())
                             .arg(m_game.FoundCount())
                             .arg(m_board.wordsLabel->caption());
    name(m_board.score, said.simplified().toLower());
}

void BoardNames::handChanged(int tile)
{
    const int before = m_inHand;
    m_inHand = tile;
    if (before)
        nameTile(before);
    if (tile)
        nameTile(tile);
}
