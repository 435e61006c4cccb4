#pragma once

#include "app/boardscaling.h"
#include "catalogue/wordcatalogue.h"
#include "language/combobox.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QPlainTextEdit;
class TJPEGImage;
class TLanguage;
class TPanel;
class TShape;

// The game's only window. The board keeps its state in the controls
// themselves; the handlers below hold the game's logic.
class TPrincipale : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)

public:
    static inline const QString kCaption = QStringLiteral("Quiravo 1.0  https://quiravo.org");

    // programFolder: where the pictures and language files are looked for,
    // ending with a separator; empty means the folder of the executable.
    explicit TPrincipale(const QString &programFolder = {}, QWidget *parent = nullptr);
    ~TPrincipale() override;

    // Controls, by their design names.
    TPanel *PannelloPrincipale = nullptr;
    TShape *RichiamaLingua1 = nullptr;
    TShape *RichiamaLingua2 = nullptr;
    TShape *RichiamaLingua3 = nullptr;
    TPanel *ImmagineContenitore = nullptr;
    TJPEGImage *Immagine = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    TPanel *Esci = nullptr;
    TRzComboBox *SceltaLingua = nullptr;
    QCheckBox *MaiuscoloMinuscolo = nullptr;
    TLanguage *Language1 = nullptr;
    // Panel1 .. Panel35.
    TPanel *Panel(int n) const { return m_panels.at(n); }
    TPanel *tile(int row) const { return Panel(row); }
    TPanel *slot(int row) const { return Panel(10 + row); }
    TPanel *tailPanel(int row) const { return Panel(20 + row); }

    // Every control and component the window owns, in creation order.
    const QList<QObject *> &components() const { return m_components; }

    // Program-wide values.
    QString ProgramFolder;
    TWordCatalogue WordCatalogue;
    std::array<PictureName, 10> GameWords;
    qint32 FoundCount = 0;

    // Event handlers.
    void FormCreate();
    void FormResize();
    void Panel36Click();

    // Row hover: the hint and the picture of word `row` (1..10).
    void Panel21MouseMove(int row);
    void ShowWordPicture(int i);

    // Game setup and the letter-case pass over tiles, tail panels and hint bar.
    void Panel35Click();
    void ApplyLetterCase();

    // Dragging a tile onto the drop slot of `row` (1..10): whether the slot
    // accepts the drag, and the placement check of a drop.
    bool Panel11DragOver(int row, QObject *source) const;
    void Panel11DragDrop(int row, TPanel *tile);

    // The player changed the a --> A box.
    void MaiuscoloMinuscoloClick();

    // Interface language: the flag opens the language list, a choice applies it.
    void RichiamaLingua1MouseUp();
    void SceltaLinguaChange();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls();
    void bindEvents();
    void bindRowHover();
    void bindPlay();
    void bindLanguage();
    template<typename T> T *own(T *component);

    QString m_requestedFolder;
    BoardScaler m_scaler;
    std::array<TPanel *, 36> m_panels{};
    QList<QObject *> m_components;
};
