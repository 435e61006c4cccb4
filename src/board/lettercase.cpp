/*
 * Rewrites the captions of the tiles, the tails and the hint in the case the checkbox asks for.
 */
#include "app/controls.h"
#include "app/principale.h"
#include "app/text.h"

#include <QCheckBox>

void TPrincipale::ApplyLetterCase()
{
    const bool capitals = MaiuscoloMinuscolo->isChecked();
    auto apply = [capitals](TPanel *panel) {
        const QString text = panel->caption();
        // Running this again with the box unchanged leaves the captions as they are.
        panel->setCaption(capitals ? Text::asciiUpper(text) : Text::asciiLower(text));
    };
    for (int n = 1; n <= 10; ++n)
        apply(tile(n));
    for (int row = 1; row <= 10; ++row)
        apply(tailPanel(row));
    apply(Panel(31));
}

void TPrincipale::MaiuscoloMinuscoloClick()
{
    ApplyLetterCase();
}
