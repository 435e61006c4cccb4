#pragma once

#include <array>
#include <cstddef>

class QCheckBox;
class QPlainTextEdit;
class TJPEGImage;
class TPanel;
class TRzComboBox;
class TShape;

// Every control of the design, each in a handle of its own class, filled
// from the design table as the controls are built (Design::Control::keep).
// What works with the board holds these handles, not the window.
struct BoardControls
{
    static constexpr int kRows = 10;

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

    // Panel1 .. Panel30: the syllable tiles, the drop slots and the tail
    // panels, index 0 for row 1.
    std::array<TPanel *, kRows> tiles{};
    std::array<TPanel *, kRows> dropSlots{};
    std::array<TPanel *, kRows> tails{};
    TPanel *hintBar = nullptr;    // Panel31
    TPanel *foundLabel = nullptr; // Panel32, "HAI TROVATO"
    TPanel *score = nullptr;      // Panel33
    TPanel *wordsLabel = nullptr; // Panel34, "PAROLE"
    TPanel *playButton = nullptr; // Panel35

    // Row `row` (1..10).
    TPanel *tile(int row) const { return tiles.at(size_t(row - 1)); }
    TPanel *slot(int row) const { return dropSlots.at(size_t(row - 1)); }
    TPanel *tailPanel(int row) const { return tails.at(size_t(row - 1)); }

    // The design's Panel1 .. Panel35; out_of_range for another number.
    TPanel *Panel(int n) const
    {
        if (n >= 1 && n <= 3 * kRows)
            return std::array{tiles, dropSlots, tails}.at(size_t((n - 1) / kRows)).at(size_t((n - 1) % kRows));
        return std::array{hintBar, foundLabel, score, wordsLabel, playButton}.at(size_t(n - 3 * kRows - 1));
    }
};
