#pragma once

#include "base/filepath.h"
#include "language/praise.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class Speaker;
class TSpeakerSwitch;
class WordGame;

// The board's voice: the speaker it is handed, the switch that silences it,
// the vocabulary's voice the words are said in (read at the first word, in
// the accent of the desktop's region, Voices::forLocale),
// and the praise after the tenth word. With no speaker the board is silent.
class BoardVoice : public QObject
{
    Q_OBJECT

public:
    // wordVoiceFile: the vocabulary's voice file. praise: the interface
    // language's, asked at the tenth word. The switch is made on `window`, on.
    BoardVoice(std::unique_ptr<Speaker> speaker, const FilePath &wordVoiceFile,
               std::function<Praise::Words()> praise, const WordGame &game, QWidget *window);
    ~BoardVoice() override;

    TSpeakerSwitch *speakerSwitch() const { return m_switch; }

    // Says `text` (a tile's syllable, a word) in the words' voice as the
    // board shows it (SpokenText::of) unless the switch is off, cutting
    // short what is being said.
    void say(const QString &text);
    // Row `row` was just completed: says its word and, after the tenth, the
    // praise of the interface language, unless the switch is off.
    void sayCompleted(int row);
    // A tile did not fit: the soft chime, after what is being said, unless
    // the switch is off.
    void missed();
    // The player switched the speaker: off silences it at once.
    void switched();

private:
    QString wordVoice();

    std::unique_ptr<Speaker> m_speaker;
    const FilePath m_wordVoiceFile;
    QString m_wordVoice;
    const std::function<Praise::Words()> m_praise;
    const WordGame &m_game;
    TSpeakerSwitch *m_switch;
};
