// The board's handlers: dealing, hovering a row, dropping a tile and the
// letter-case box, and saying completed words. Each reads its controls, asks
// the game, and shows it.
#include "app/combobox.h"
#include "app/controls.h"
#include "app/jpegimage.h"
#include "app/principale.h"
#include "app/speakerswitch.h"
#include "catalogue/picturename.h"
#include "game/rules.h"
#include "language/language.h"
#include "language/profile.h"
#include "speech/voices.h"

#include <QCheckBox>
#include <exception>

void TPrincipale::bindBoard()
{
    on(Panel(35), &TPanel::clicked, [this] { Panel35Click(); });
    // clicked, not toggled: the player's changes only, after the box shows its new state.
    on(MaiuscoloMinuscolo, &QCheckBox::clicked, [this] { MaiuscoloMinuscoloClick(); });
    for (int row = 1; row <= WordGame::kRows; ++row) {
        // Tiles are drag sources in the window's design; only slots take drops.
        tile(row)->setDragMode(TPanel::DragMode::Automatic);
        slot(row)->OnDragOver = ErrorBox::guarded([this, row](QObject *source) { return Panel11DragOver(row, source); });
        slot(row)->OnDragDrop = ErrorBox::guarded(
            [this, row](QObject *source) { Panel11DragDrop(row, qobject_cast<TPanel *>(source)); });
        // A tap on a touch screen points at a row as a mouse move does.
        for (TPanel *panel : {slot(row), tailPanel(row)}) {
            on(panel, &TPanel::mouseMoved, [this, row] { Panel21MouseMove(row); });
            on(panel, &TPanel::tapped, [this, row] { Panel21MouseMove(row); });
        }
    }
    connect(&m_game, &WordGame::changed, this, &TPrincipale::showGame);
    connect(&m_game, &WordGame::foundCountChanged, this,
            [this](int count) { Panel(33)->setCaption(QString::number(count)); });
    connect(&m_game, &WordGame::finished, Panel(35), &QWidget::show);
    connect(&m_game, &WordGame::rowCompleted, this, ErrorBox::guarded([this](int row) { SpeakWord(row); }));
}

void TPrincipale::showGame()
{
    for (int n = 1; n <= WordGame::kRows; ++n) {
        tile(n)->setCaption(m_game.tileText(n));
        tailPanel(n)->setCaption(m_game.rowText(n));
        slot(n)->setCaption(m_game.slotText(n));
    }
    Panel(31)->setCaption(m_game.hint());
}

void TPrincipale::Panel35Click()
{
    // Raises before anything changes when there are no pictures, so the board
    // stays idle with the play button showing.
    m_game.setCapitals(MaiuscoloMinuscolo->isChecked());
    m_game.deal(m_catalogue);
    // The other words get ready for their first hover; word 1 is shown below.
    QList<FilePath> words;
    for (int n = 2; n <= WordGame::kRows; ++n)
        words << Derive::picturePath(m_programFolder, m_game.word(n));
    Immagine->prepare(words);
    // The game's texts are on the board already: the deal signalled them.
    for (int n = 1; n <= 30; ++n)
        Panel(n)->setEnabled(true);
    Panel(35)->hide();
    ShowWordPicture(1);
}

void TPrincipale::Panel21MouseMove(int row)
{
    m_game.showHint(row, MaiuscoloMinuscolo->isChecked());
    ShowWordPicture(row);
}

void TPrincipale::ShowWordPicture(int i)
{
    Immagine->setFileName(Derive::picturePath(m_programFolder, m_game.word(i)));
    const bool centred = Rules::fitFor({Immagine->pictureWidth(), Immagine->pictureHeight()},
                                       ImmagineContenitore->size())
                         == Rules::Fit::Centred;
    Immagine->setStretch(!centred);
    Immagine->setCenter(centred);
}

bool TPrincipale::Panel11DragOver(int /*row*/, QObject *source) const
{
    return qobject_cast<TPanel *>(source) != nullptr;
}

void TPrincipale::Panel11DragDrop(int row, TPanel *source)
{
    for (int n = 1; n <= WordGame::kRows; ++n)
        if (tile(n) == source && m_game.drop(row, n))
            slot(row)->setEnabled(false);
}

namespace {

// The praise of the language file, in the voice it names: "[Speech]" keys
// "Praise" and "Voice"; Italian without them.
Utterance praise(const FilePath &languageFile)
{
    const QString text = Profile::read(languageFile);
    const QString words = Profile::value(text, u"Speech", u"Praise");
    if (words.isEmpty())
        return {QStringLiteral("Bravo!"), Voices::kDefault};
    const QString voice = Profile::value(text, u"Speech", u"Voice");
    return {words, voice.isEmpty() ? Voices::kDefault : voice};
}

} // namespace

void TPrincipale::SpeakWord(int row)
{
    if (!Altoparlante->isChecked() || !m_speaker)
        return;
    if (m_wordVoice.isEmpty())
        m_wordVoice = Voices::fromFile(m_programFolder + "immagini/lingua.txt");
    // In small letters: espeak-ng spells out a word in capitals.
    QList<Utterance> says{{Derive::word(m_game.word(row).text).toLower(), m_wordVoice}};
    if (m_game.FoundCount() == WordGame::kRows)
        says << praise(Language1->LanguageFile);
    m_speaker->say(says);
}

void TPrincipale::ApplyLetterCase()
{
    m_game.setCapitals(MaiuscoloMinuscolo->isChecked());
}

void TPrincipale::MaiuscoloMinuscoloClick()
{
    ApplyLetterCase();
}
