#pragma once

#include "app/boardcontrols.h"
#include "app/boardscaling.h"
#include "app/errorbox.h"
#include "app/services.h"
#include "base/filepath.h"
#include "base/programfiles.h"
#include "language/languagechooser.h"
#include "game/wordgame.h"
#include "language/propertypath.h"

#include <QWidget>
#include <functional>
#include <memory>

class BoardFocus;
class BoardNames;
class BoardVoice;
class PlayController;
class TLanguage;
class TSpeakerSwitch;

// The game's only window: the controls of the design and the handlers that
// connect them to the game. The handlers read the controls, ask the game
// model, and show what it holds; the rules live in the model. The controls
// are its BoardControls, by their design names.
class TPrincipale : public QWidget, public ComponentOwner, public BoardControls
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)

public:
    static inline const QString kCaption = QStringLiteral("Quiravo 1.0  https://quiravo.org");

    // services: what the window works with, handed in by start-up.
    // files: where every file the game reads is found; start-up hands in the
    // executable's folder with the vocabulary the command line chose.
    TPrincipale(Services services, const ProgramFiles &files, QWidget *parent = nullptr);
    // With the program folder's own vocabulary.
    TPrincipale(Services services, const FilePath &programFolder, QWidget *parent = nullptr);
    ~TPrincipale() override;

    TLanguage *Language1 = nullptr;
    // Not of the design: whether completed words are spoken.
    TSpeakerSwitch *Altoparlante = nullptr;

    // Every control and component the window owns, in creation order.
    QObjectList ownedComponents() const override { return m_components; }

    // Handed in by start-up, with a final separator; every file the game
    // opens is found by its bytes.
    const FilePath &ProgramFolder() const { return m_files.folder(); }
    const TWordCatalogue &WordCatalogue() const { return m_catalogue; }
    // The game on the board; the board shows every change of it.
    WordGame &game() { return m_game; }
    const WordGame &game() const { return m_game; }

    // Event handlers.
    void FormCreate();
    void FormResize();
    void Panel36Click();

    // Row hover: the hint and the picture of word `row` (1..10). A picture
    // that takes longer than a frame to decode appears, with its fit, once
    // decoded off the window's thread; the window answers meanwhile.
    void Panel21MouseMove(int row);
    void ShowWordPicture(int i);

    // Game setup and the letter-case pass over tiles, tail panels and hint bar.
    void Panel35Click();
    void ApplyLetterCase();

    // Dragging a tile onto the drop slot of `row` (1..10): whether the slot
    // accepts the drag, and the placement check of a drop.
    bool Panel11DragOver(int row, QObject *source) const;
    void Panel11DragDrop(int row, TPanel *tile);

    // Playing without dragging, through the player's hand (PlayController):
    // a press on tile `tile` (1..10) and its release; a click or tap on the
    // slot or the tail panel of `row`.
    void Panel1StartDrag(int tile);
    void Panel1EndDrag(int tile, bool onItself);
    void Panel11Click(int row);
    void Panel21Click(int row);

    // The player changed the a --> A box.
    void MaiuscoloMinuscoloClick();
    // The player switched the speaker: off silences it at once.
    void AltoparlanteClick();

    // Interface language: the flag opens the language list, a choice applies it.
    void RichiamaLingua1MouseUp();
    void SceltaLinguaChange();
    // Applies the language `name`, as the list names it, as a choice of it
    // would: captions, reader names and praise. Start-up starts a pack in
    // its own language with it; the flag still switches.
    void applyLanguage(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls();
    void bindEvents();
    void bindBoard();
    void bindLanguage();
    void placeSpeakerSwitch();
    // Connects a control's event to a handler; an error the handler raises
    // goes to the error box.
    template<typename Sender, typename Signal>
    void on(Sender *sender, Signal signal, std::function<void()> handler);
    // Stretches or centres the picture shown, as Rules::fitFor says.
    void fitPicture();
    // Writes the model's changes to the board: a tile, a row, the hint.
    void showTile(int tile);
    void showRow(int row);
    template<typename T> T *own(T *component);

    const ProgramFiles m_files;
    LanguageChooser m_languages;
    TWordCatalogue m_catalogue;
    WordGame m_game;
    BoardScaler m_scaler;
    std::unique_ptr<BoardVoice> m_voice;
    std::unique_ptr<PlayController> m_play;
    std::unique_ptr<BoardFocus> m_focus;
    std::unique_ptr<BoardNames> m_names;
    BoardAnnouncer::Tell m_tell;
    std::unique_ptr<BoardAnnouncer> m_announcer;
    QList<QObject *> m_components;
};

template<typename Sender, typename Signal>
void TPrincipale::on(Sender *sender, Signal signal, std::function<void()> handler)
{
    connect(sender, signal, this, [h = ErrorBox::guarded(std::move(handler))] { h(); });
}
