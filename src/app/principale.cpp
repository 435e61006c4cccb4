#include "app/principale.h"

#include "app/accessibility.h"
#include "app/boardannouncer.h"
#include "app/boardfocus.h"
#include "app/boardnames.h"
#include "app/boardvoice.h"
#include "app/combobox.h"
#include "app/controls.h"
#include "app/design.h"
#include "app/errorbox.h"
#include "app/jpegimage.h"
#include "app/playcontroller.h"
#include "app/speakerswitch.h"
#include "base/error.h"
#include "catalogue/picturename.h"
#include "game/rules.h"
#include "language/language.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>

TPrincipale::TPrincipale(Services services, const FilePath &programFolder, QWidget *parent)
    : TPrincipale(std::move(services), ProgramFiles(programFolder), parent)
{
}

TPrincipale::TPrincipale(Services services, const ProgramFiles &files, QWidget *parent)
    : QWidget(parent), m_files(files), m_catalogue(std::move(services.catalogue)),
      m_scaler(Design::kBoardSize)
{
    Accessibility::install();
    setObjectName(QStringLiteral("Principale"));
    setWindowTitle(kCaption);
    QFont font(QString::fromLatin1(Design::kFontFamily));
    font.setPixelSize(Design::pixelsForPoints(Design::kBoardFontPoints));
    setFont(font);
    // Restored bounds: the frame at 40, 17 around a client area of the board's design size.
    move(Design::kWindowBounds.topLeft());
    resize(Design::kBoardSize);

    createControls();
    m_voice = std::make_unique<BoardVoice>(std::move(services.speaker), m_files.wordVoice(),
                                           [this] { return Language1->praise(); },
                                           m_game, this);
    Altoparlante = m_voice->speakerSwitch();
    placeSpeakerSwitch();
    Immagine->usePictures(std::move(services.pictures), std::move(services.worker));
    m_names = std::make_unique<BoardNames>(m_game, *this, Altoparlante);
    m_tell = std::move(services.tell);
    bindEvents();
    ErrorBox::guard([this] { FormCreate(); });
}

TPrincipale::~TPrincipale() = default;

template<typename T> T *TPrincipale::own(T *component)
{
    m_components.append(component);
    return component;
}

void TPrincipale::createControls()
{
    PannelloPrincipale = new TPanel(this);
    PannelloPrincipale->setObjectName(QStringLiteral("PannelloPrincipale"));
    PannelloPrincipale->setColor(Design::kBoardColor);
    PannelloPrincipale->setGeometry(QRect(QPoint(0, 0), Design::kBoardSize));
    PannelloPrincipale->setAccessibleRole(QAccessible::Pane);
    own(PannelloPrincipale);

    for (const Design::Control &d : Design::controls()) {
        QWidget *parent = d.parent.isEmpty() ? PannelloPrincipale : findChild<QWidget *>(d.parent);
        QWidget *w = own(Design::create(d, parent));
        if (d.keep)
            d.keep(*this, w);
        if (d.parent.isEmpty())
            m_scaler.add(w, d.rect, d.fontPoints, d.clientInset);
        else
            m_scaler.addFill(w);
    }

    Language1 = own(new TLanguage(this));
    Language1->setObjectName(QStringLiteral("Language1"));
    Language1->Properties = Design::translatableProperties();
}

void TPrincipale::placeSpeakerSwitch()
{
    // Above the board, not on it: the board holds the design's controls alone.
    Altoparlante->setObjectName(QStringLiteral("Altoparlante"));
    Altoparlante->setGeometry(TSpeakerSwitch::kDesignRect);
    m_scaler.add(Altoparlante, TSpeakerSwitch::kDesignRect, 0);
}

void TPrincipale::bindEvents()
{
    on(Esci, &TPanel::clicked, [this] { Panel36Click(); });
    on(Esci, &TPanel::activated, [this] { Panel36Click(); });
    // On the way to the exit, a refusal of the picture still decoding would
    // come as an error box over the button and take its click.
    on(Esci, &TPanel::mouseMoved, [this] { Immagine->stopWaiting(); });
    on(Esci, &TPanel::entered, [this] { Immagine->stopWaiting(); });
    // A picture too large to decode within a frame, decoded off this thread.
    on(Immagine, &TJPEGImage::pictureReady, [this] {
        if (Immagine->showReady())
            fitPicture();
    });
    bindBoard();
    bindLanguage();
}

void TPrincipale::bindBoard()
{
    m_play = std::make_unique<PlayController>(
        m_game, *this, this, [this](const QString &text) { m_voice->say(text); }, [this](int row) { Panel21MouseMove(row); });
    // Before the slot of a found row closes and hands the focus on: a reader
    // hears the drop where the player made it.
    m_announcer = std::make_unique<BoardAnnouncer>(
        m_game, *m_play, m_names->texts(),
        [this] { return Language1->praise().text; }, m_tell);
    // A tile that did not fit, for every child: a moment's tint on its row
    // and a soft chime; the tile is back already.
    connect(m_play.get(), &PlayController::missed, this, ErrorBox::guarded([this](int row) {
        slot(row)->warn();
        m_voice->missed();
    }));
    on(playButton, &TPanel::clicked, [this] { Panel35Click(); });
    on(playButton, &TPanel::activated, [this] { Panel35Click(); });
    // clicked, not toggled: the player's changes only, after the box shows its new state.
    on(MaiuscoloMinuscolo, &QCheckBox::clicked, [this] { MaiuscoloMinuscoloClick(); });
    for (int row = 1; row <= WordGame::kRows; ++row) {
        // Tiles are drag sources in the window's design; only slots take drops.
        tile(row)->setDragMode(TPanel::DragMode::Automatic);
        on(tile(row), &TPanel::dragStarted, [this, row] { Panel1StartDrag(row); });
        connect(tile(row), &TPanel::dragEnded, this,
                ErrorBox::guarded([this, row](bool onItself) { Panel1EndDrag(row, onItself); }));
        on(tile(row), &TPanel::activated, [this, row] { m_play->toggle(row); });
        on(slot(row), &TPanel::clicked, [this, row] { Panel11Click(row); });
        on(slot(row), &TPanel::activated, [this, row] { Panel11Click(row); });
        on(tailPanel(row), &TPanel::clicked, [this, row] { Panel21Click(row); });
        slot(row)->OnDragOver = ErrorBox::guarded([this, row](QObject *source) { return Panel11DragOver(row, source); });
        slot(row)->OnDragDrop = ErrorBox::guarded(
            [this, row](QObject *source) { Panel11DragDrop(row, qobject_cast<TPanel *>(source)); });
        // A tap on a touch screen points at a row as a mouse move does.
        for (TPanel *panel : {slot(row), tailPanel(row)}) {
            on(panel, &TPanel::mouseMoved, [this, row] { Panel21MouseMove(row); });
            on(panel, &TPanel::tapped, [this, row] { Panel21MouseMove(row); });
        }
    }
    connect(&m_game, &WordGame::tileChanged, this, &TPrincipale::showTile);
    connect(&m_game, &WordGame::rowChanged, this, &TPrincipale::showRow);
    connect(&m_game, &WordGame::hintChanged, this, [this] { hintBar->setCaption(m_game.hint()); });
    connect(&m_game, &WordGame::foundCountChanged, this, [this](int count) { score->setCaption(QString::number(count)); });
    connect(&m_game, &WordGame::finished, playButton, &QWidget::show);
    connect(&m_game, &WordGame::rowCompleted, this, ErrorBox::guarded([this](int row) { m_voice->sayCompleted(row); }));
    on(Altoparlante, &QAbstractButton::clicked, [this] { AltoparlanteClick(); });
    // After the play button is shown at the last word: the focus may go
    // there. It closes found rows' slots, once the focus has left them.
    m_focus = std::make_unique<BoardFocus>(m_game, *this, Altoparlante, *m_play,
                                           [this](int row) { Panel21MouseMove(row); });
}

void TPrincipale::bindLanguage()
{
    for (TShape *stripe : {RichiamaLingua1, RichiamaLingua2, RichiamaLingua3})
        on(stripe, &TShape::mouseReleased, [this] { RichiamaLingua1MouseUp(); });
    for (TShape *stripe : {RichiamaLingua1, RichiamaLingua2, RichiamaLingua3})
        on(stripe, &TShape::activated, [this] { RichiamaLingua1MouseUp(); });
    on(SceltaLingua, &TRzComboBox::changed, [this] { SceltaLinguaChange(); });
}

void TPrincipale::FormCreate()
{
    PannelloPrincipale->setGeometry(rect());
    Memo1->clear();
    m_catalogue.fill(m_files);
}

void TPrincipale::FormResize()
{
    PannelloPrincipale->setGeometry(rect());
    m_scaler.layout(PannelloPrincipale);
    // Only the captions a language file rewrites may be longer than the
    // design's, and they shrink no smaller than the board's smallest text.
    for (TPanel *caption : {Esci, foundLabel, wordsLabel, playButton})
        caption->setShrinkFloor(m_scaler.smallestFontPixels());
}

void TPrincipale::Panel36Click()
{
    // A picture being decoded is given up now, not when the window goes.
    Immagine->stopWaiting();
    close();
}

// The board: dealing, hovering a row, dropping a tile, the letter-case box
// and saying completed words.

void TPrincipale::showTile(int n)
{
    tile(n)->setCaption(m_game.tileText(n));
}

void TPrincipale::showRow(int row)
{
    tailPanel(row)->setCaption(m_game.rowText(row));
    slot(row)->setCaption(m_game.slotText(row));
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
        words << Derive::picturePath(m_files, m_game.word(n));
    Immagine->prepare(words);
    // The game's texts are on the board already: the deal signalled them.
    for (int n = 1; n <= 30; ++n)
        Panel(n)->setEnabled(true);
    // Focus first: hiding the focused button would hand the focus down the
    // Tab chain, and a reader would announce the control it passed.
    tile(1)->setFocus(Qt::OtherFocusReason);
    playButton->hide();
    ShowWordPicture(1);
}

void TPrincipale::Panel21MouseMove(int row)
{
    m_game.showHint(row, MaiuscoloMinuscolo->isChecked());
    ShowWordPicture(row);
}

void TPrincipale::ShowWordPicture(int i)
{
    if (Immagine->setFileName(Derive::picturePath(m_files, m_game.word(i))))
        fitPicture();
}

void TPrincipale::fitPicture()
{
    const bool centred = Rules::fitFor({Immagine->pictureWidth(), Immagine->pictureHeight()},
                                       ImmagineContenitore->size())
                         == Rules::Fit::Centred;
    Immagine->setStretch(!centred);
    Immagine->setCenter(centred);
}

bool TPrincipale::Panel11DragOver(int /*row*/, QObject *source) const
{
    return m_play->accepts(source);
}

void TPrincipale::Panel11DragDrop(int row, TPanel *source)
{
    if (const int n = m_play->tileOf(source))
        m_play->drop(n, row);
}

void TPrincipale::Panel1StartDrag(int n)
{
    m_play->press(n);
}

void TPrincipale::Panel1EndDrag(int n, bool onItself)
{
    m_play->release(n, onItself);
}

void TPrincipale::Panel11Click(int row)
{
    m_play->tapSlot(row);
}

void TPrincipale::Panel21Click(int row)
{
    m_play->tapRow(row);
}

void TPrincipale::AltoparlanteClick()
{
    m_voice->switched();
}

void TPrincipale::ApplyLetterCase()
{
    m_game.setCapitals(MaiuscoloMinuscolo->isChecked());
}

void TPrincipale::MaiuscoloMinuscoloClick()
{
    ApplyLetterCase();
}

// The interface language: the flag opens the list of languages, a choice
// applies its language file.

void TPrincipale::RichiamaLingua1MouseUp()
{
    const ListFile::Result list = m_languages.read(m_files);
    SceltaLingua->setEntries(list.entries);
    if (list.error)
        throw EInOutError(ListFile::errorMessage(list.error));
    SceltaLingua->show();
    SceltaLingua->showPopup();
}

void TPrincipale::SceltaLinguaChange()
{
    applyLanguage(SceltaLingua->currentText());
    SceltaLingua->hide();
}

void TPrincipale::applyLanguage(const QString &name)
{
    // The entry the list opens on.
    SceltaLingua->setEditText(name);
    Language1->LanguageFile = m_languages.languageFile(m_files, name);
    Language1->Translate();
    m_names->apply(Language1->profile());
}

void TPrincipale::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ErrorBox::guard([this] { FormResize(); });
}

// The meta-object code of principale.h, built with this file so that its headers
// are not parsed again in a file of its own.
#include "moc_principale.cpp"
