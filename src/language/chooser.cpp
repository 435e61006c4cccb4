/*
 * Links the window's language controls to its translation. Releasing the mouse on one of the three
 * stripes reads the list afresh and opens the combo box; a choice there points Language1 at a
 * file, translates and hides the box. Both handlers run inside ErrorBox::guard().
 */
#include "language/chooser.h"

#include "app/controls.h"
#include "app/error.h"
#include "app/errorbox.h"
#include "app/principale.h"
#include "app/text.h"
#include "language/combobox.h"
#include "language/language.h"
#include "language/listfile.h"

QString LanguageFilePath(const QString &programFolder, const QString &name)
{
    // No separator is added, so programFolder must end in one.
    return programFolder + Text::asciiLower(name) + QStringLiteral(".lng");
}

void TPrincipale::bindLanguage()
{
    const auto openList = [this] { ErrorBox::guard([this] { RichiamaLingua1MouseUp(); }); };
    for (TShape *stripe : {RichiamaLingua1, RichiamaLingua2, RichiamaLingua3})
        connect(stripe, &TShape::mouseReleased, this, openList);
    connect(SceltaLingua, &TRzComboBox::changed, this,
            [this] { ErrorBox::guard([this] { SceltaLinguaChange(); }); });
}

void TPrincipale::RichiamaLingua1MouseUp()
{
    const ListFile::Result list = ListFile::read(ProgramFolder + QStringLiteral("lingue.txt"));
    // Set before the error is raised, so entries read ahead of a failure still reach the box,
    // though the throw keeps it from being opened.
    SceltaLingua->setEntries(list.entries);
    if (list.error)
        throw EInOutError(ListFile::errorMessage(list.error));
    SceltaLingua->show();
    SceltaLingua->showPopup();
}

void TPrincipale::SceltaLinguaChange()
{
    // Must precede Translate(), which reads the file named here.
    Language1->LanguageFile = LanguageFilePath(ProgramFolder, SceltaLingua->currentText());
    Language1->Translate();
    SceltaLingua->hide();
}
