#include "app/controls.h"
#include "app/principale.h"
#include "app/text.h"

bool TPrincipale::Panel11DragOver(int /*row*/, QObject *source) const
{
    return qobject_cast<TPanel *>(source) != nullptr;
}

void TPrincipale::Panel11DragDrop(int row, TPanel *tile)
{
    TPanel *rowSlot = slot(row);
    rowSlot->setCaption(tile->caption());
    // The texts as the board shows them decide, not the syllable dealt: any
    // tile carrying a fitting text completes the row.
    const QString candidate = rowSlot->caption() + tailPanel(row)->caption();
    const QString expected = Derive::word(GameWords.at(row - 1).text);
    if (Text::asciiUpper(candidate) != Text::asciiUpper(expected)) {
        rowSlot->setCaption(QString());
        return;
    }
    ++FoundCount;
    Panel(33)->setCaption(QString::number(FoundCount));
    if (FoundCount == 10)
        Panel(35)->show();
    rowSlot->setEnabled(false);
    tile->setCaption(QString());
}
