#include "board/gamesetup.h"

#include "app/controls.h"
#include "app/error.h"
#include "app/errorbox.h"
#include "app/principale.h"
#include "board/random.h"

#include <QCheckBox>
#include <exception>

void TPrincipale::bindPlay()
{
    connect(Panel(35), &TPanel::clicked, this, [this] { ErrorBox::guard([this] { Panel35Click(); }); });
    // clicked, not toggled: the player's changes only, after the box shows its new state.
    connect(MaiuscoloMinuscolo, &QCheckBox::clicked, this,
            [this] { ErrorBox::guard([this] { MaiuscoloMinuscoloClick(); }); });
    for (int row = 1; row <= 10; ++row) {
        // Tiles are drag sources in the window's design; only slots take drops.
        tile(row)->setDragMode(TPanel::DragMode::Automatic);
        slot(row)->OnDragOver = [this, row](QObject *source) {
            bool accept = false;
            ErrorBox::guard([&] { accept = Panel11DragOver(row, source); });
            return accept;
        };
        slot(row)->OnDragDrop = [this, row](QObject *source) {
            ErrorBox::guard([&] { Panel11DragDrop(row, qobject_cast<TPanel *>(source)); });
        };
    }
}

void TPrincipale::Panel35Click()
{
    // Checked before anything changes, so the board stays idle with the play
    // button showing, and the box tells where the pictures belong.
    if (WordCatalogue.count() == 0)
        throw Error(QStringLiteral("No pictures found in %1immagini: put one JPEG picture per word "
                                   "there, named after its word, such as gatto.jpg")
                        .arg(ProgramFolder));

    FoundCount = 0;
    Panel(33)->setCaption(QStringLiteral("0"));
    for (int n = 1; n <= 30; ++n)
        Panel(n)->setEnabled(true);
    Panel(35)->hide();

    Random::reseed();
    std::array<qsizetype, 10> indices;
    for (qsizetype &index : indices)
        index = Random::below(WordCatalogue.count());
    for (int k = 1; k <= 10; ++k)
        GameWords.at(k - 1) = WordCatalogue.at(indices.at(k - 1));
    for (int k = 1; k <= 10; ++k)
        tailPanel(k)->setCaption(Derive::tail(GameWords.at(k - 1).text));
    Panel(31)->setCaption(QStringLiteral("__") + Derive::tail(GameWords.at(0).text));

    // A picture that cannot be shown must not leave a half-dealt board with
    // no tiles and no play button: deal the rest, then report it.
    std::exception_ptr pictureError;
    try {
        ShowWordPicture(1);
    } catch (...) {
        pictureError = std::current_exception();
    }

    Random::reseed();
    const auto &layout = SyllableLayouts.at(Random::below(SyllableLayouts.size()));
    for (int k = 1; k <= 10; ++k)
        tile(layout.at(k - 1))->setCaption(Derive::syllable(GameWords.at(k - 1).text));
    for (int row = 1; row <= 10; ++row)
        slot(row)->setCaption(QString());
    ApplyLetterCase();

    if (pictureError)
        std::rethrow_exception(pictureError);
}
