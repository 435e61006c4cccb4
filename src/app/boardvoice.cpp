/*
 * Sends the board's words, praise and chime to a speaker, which may be null, while the switch is
 * on.
 */
#include "app/boardvoice.h"

#include "app/speakerswitch.h"
#include "catalogue/picturename.h"
#include "catalogue/voices.h"
#include "game/wordgame.h"
#include "speech/speaker.h"
#include "speech/spokentext.h"

BoardVoice::BoardVoice(std::unique_ptr<Speaker> speaker, const FilePath &wordVoiceFile,
                       std::function<Praise::Words()> praise, const WordGame &game, QWidget *window)
    : m_speaker(std::move(speaker)), m_wordVoiceFile(wordVoiceFile), m_praise(std::move(praise)),
      m_game(game),
      m_switch(new TSpeakerSwitch(window))
{
}

BoardVoice::~BoardVoice() = default;

QString BoardVoice::wordVoice()
{
    // An empty result does not count as known, so the next use reads the file again.
    if (m_wordVoice.isEmpty())
        m_wordVoice = Voices::forLocale(Voices::fromFile(m_wordVoiceFile), Voices::desktopLocale());
    return m_wordVoice;
}

void BoardVoice::say(const QString &text)
{
    if (m_switch->isChecked() && m_speaker && !text.isEmpty())
        m_speaker->say({{SpokenText::of(text, wordVoice()), wordVoice()}});
}

void BoardVoice::sayCompleted(int row)
{
    if (!m_switch->isChecked() || !m_speaker)
        return;
    // Word and praise go out in one list, since a second say() would cut the word short.
    QList<Utterance> says{{SpokenText::of(Derive::word(m_game.word(row).text), wordVoice()), wordVoice()}};
    // The count must already include this row, or the last word gets no praise.
    if (m_game.FoundCount() == WordGame::kRows) {
        const Praise::Words praise = m_praise();
        const QString voice = praise.voice.isEmpty() ? Voices::kDefault : praise.voice;
        says << Utterance{praise.text, Voices::forLocale(voice, Voices::desktopLocale()), Voices::kDefault};
    }
    m_speaker->say(says);
}

void BoardVoice::missed()
{
    if (m_switch->isChecked() && m_speaker)
        m_speaker->chime();
}

// Reads the switch's new state, so it must run after the change; turning it on starts nothing.
void BoardVoice::switched()
{
    if (!m_switch->isChecked() && m_speaker)
        m_speaker->stop();
}
