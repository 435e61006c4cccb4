// The interface language: the flag opens the list of languages, a choice
// applies its language file.
#include "app/combobox.h"
#include "app/controls.h"
#include "app/principale.h"
#include "base/error.h"
#include "language/language.h"
#include "language/languagefile.h"
#include "language/listfile.h"

void TPrincipale::bindLanguage()
{
    for (TShape *stripe : {RichiamaLingua1, RichiamaLingua2, RichiamaLingua3})
        on(stripe, &TShape::mouseReleased, [this] { RichiamaLingua1MouseUp(); });
    on(SceltaLingua, &TRzComboBox::changed, [this] { SceltaLinguaChange(); });
}

void TPrincipale::RichiamaLingua1MouseUp()
{
    const ListFile::Result list = ListFile::read(m_programFolder + "lingue.txt");
    SceltaLingua->setEntries(list.entries);
    // SceltaLinguaChange needs this encoding to turn the chosen name into a path.
    m_listEncoding = list.encoding;
    // Raised after the entries and encoding are stored, so a failed read still replaces both but
    // does not open the list.
    if (list.error)
        throw EInOutError(ListFile::errorMessage(list.error));
    SceltaLingua->show();
    SceltaLingua->showPopup();
}

void TPrincipale::SceltaLinguaChange()
{
    // Set before Translate(), which is given no path. The path stays in Language1 afterwards, and
    // SpeakWord reads the praise and its voice from that file.
    Language1->LanguageFile = LanguageFilePath(m_programFolder, SceltaLingua->currentText(), m_listEncoding);
    Language1->Translate();
    SceltaLingua->hide();
}
