#pragma once

#include <QObject>
#include <QString>
#include <functional>

class PlayController;
class QWidget;
class WordGame;
struct AccessibleTexts;

// What a screen reader is told as the game goes on, besides the names of
// the controls: the syllable taken into the hand, a tile put back, the word
// found with the new count (and the praise after the tenth), a wrong drop.
// Each is told at once, while the focus is still where the player acted, in
// the language of the buttons.
class BoardAnnouncer : public QObject
{
    Q_OBJECT

public:
    // Tells `message` to a reader about the control that has the focus.
    using Tell = std::function<void(QWidget *focused, const QString &message)>;

    // texts: the reader texts of the buttons' language, as they change.
    // praise: the interface language's praise, told after the tenth word.
    // Make it before anything that moves the focus at a completed row: it
    // is told first.
    BoardAnnouncer(const WordGame &game, const PlayController &play, const AccessibleTexts &texts,
                   std::function<QString()> praise, Tell tell);

    // The screen reader over AT-SPI, told about `focused`, which the focus
    // may have left by the time the reader hears it. Built with Qt 6.8 or
    // later, an accessibility announcement; before, where Qt has none, a
    // change of the control's description carrying the text, which Orca 43
    // speaks as it is (the control's own description does not change).
    // With no reader listening nothing is sent.
    static void toReader(QWidget *focused, const QString &message);

private:
    void tell(const QString &message);
    void completed(int row);

    const WordGame &m_game;
    const AccessibleTexts &m_texts;
    const std::function<QString()> m_praise;
    const Tell m_tell;
};
