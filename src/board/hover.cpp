/*
 * Shows the word of the row under the mouse: its tail as the hint and its picture in the frame.
 * bindRowHover() ties each row's slot and tail panel to Panel21MouseMove(), which sets the hint
 * and then calls ShowWordPicture(). Rows count from 1, GameWords from 0.
 */
#include "app/controls.h"
#include "app/errorbox.h"
#include "app/principale.h"
#include "app/text.h"
#include "board/jpegimage.h"

#include <QCheckBox>

void TPrincipale::bindRowHover()
{
    for (int row = 1; row <= 10; ++row) {
        auto hover = [this, row] { ErrorBox::guard([this, row] { Panel21MouseMove(row); }); };
        connect(slot(row), &TPanel::mouseMoved, this, hover);
        connect(tailPanel(row), &TPanel::mouseMoved, this, hover);
    }
}

void TPrincipale::Panel21MouseMove(int row)
{
    QString hint = QStringLiteral("__") + Derive::tail(GameWords.at(row - 1).text);
    hint = MaiuscoloMinuscolo->isChecked() ? Text::asciiUpper(hint) : Text::asciiLower(hint);
    Panel(31)->setCaption(hint);
    ShowWordPicture(row);
}

void TPrincipale::ShowWordPicture(int i)
{
    // Set first, because the sizes compared below are the new picture's.
    Immagine->setFileName(Derive::picturePath(ProgramFolder, GameWords.at(i - 1)));
    // Fit rule: against the whole frame, bevel included; equal sizes fit.
    const int pw = Immagine->pictureWidth();
    const int ph = Immagine->pictureHeight();
    // One side too large is enough to stretch, which gives up the picture's proportions.
    if (pw <= ImmagineContenitore->width() && ph <= ImmagineContenitore->height()) {
        Immagine->setStretch(false);
        Immagine->setCenter(true);
    } else {
        Immagine->setStretch(true);
        Immagine->setCenter(false);
    }
}
