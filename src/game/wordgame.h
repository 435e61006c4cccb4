#pragma once

#include "catalogue/picturename.h"

#include <QObject>
#include <QString>
#include <array>

class TWordCatalogue;

// One game: the ten dealt words, the texts the board shows for them (tiles,
// rows, drop slots and the hint bar, after every letter-case change), which
// rows are completed and how many. Rows and tiles are numbered 1..10.
class WordGame : public QObject
{
    Q_OBJECT

public:
    static constexpr int kRows = 10;
    using Words = std::array<PictureName, kRows>;
    using Texts = std::array<QString, kRows>;

    explicit WordGame(QObject *parent = nullptr);

    // Draws ten words from the catalogue (a word may come twice) and puts
    // their first two letters on the tiles in one of the fixed layouts, both
    // from the shared random generator reseeded before each draw. The hint
    // bar shows word 1's row. An empty catalogue raises Error, naming the
    // folder where the pictures belong, and changes nothing.
    void deal(const TWordCatalogue &catalogue);
    // A game of exactly these words on rows 1..10 and these texts, as they
    // are, on tiles 1..10.
    void start(const Words &words, const Texts &tiles);

    // Shows every text in capitals or small letters from now on.
    void setCapitals(bool capitals);

    // Puts the hint of `row` on the hint bar: its text after two blanks, in
    // the case the a --> A box shows as the pointer moves.
    void showHint(int row, bool capitals);

    // Drops the text of `tile` on the slot of `row`. A tile whose text,
    // followed by the row's, spells the row's word completes the row: the
    // slot keeps the text and closes, the tile empties and the count goes up.
    // Any other drop leaves the slot empty. Returns whether the row completed.
    // Any drop puts back the picked tile.
    bool drop(int row, int tile);

    // The tile in the player's hand, to be dropped by a later tap or key
    // instead of a drag: 0 for none. pick(0) puts it back; so do a deal and
    // picking a blank tile, which holds nothing to pick up.
    int picked() const { return m_picked; }
    void pick(int tile);

    // The dealt words, row 1 first, and the count of completed rows.
    const Words &GameWords() const { return m_words; }
    int FoundCount() const { return m_found; }
    const PictureName &word(int row) const { return m_words.at(size_t(row - 1)); }
    QString tileText(int tile) const { return m_tiles.at(size_t(tile - 1)); }
    QString rowText(int row) const { return m_rows.at(size_t(row - 1)); }
    QString slotText(int row) const { return m_slots.at(size_t(row - 1)); }
    bool isCompleted(int row) const { return m_completed.at(size_t(row - 1)); }
    QString hint() const { return m_hint; }

signals:
    // What the board shows changed: the text of tile `tile`; the tail,
    // slot or completion of row `row`; the hint bar. A letter-case change
    // tells every tile and row, a deal all of these.
    void tileChanged(int tile);
    void rowChanged(int row);
    void hintChanged();
    void foundCountChanged(int count);
    // A drop completed row `row`, after the count went up.
    void rowCompleted(int row);
    // The tenth row was completed.
    void finished();
    // Another tile, or none (0), is in the player's hand.
    void pickedChanged(int tile);

private:
    void allChanged();

    Words m_words;
    Texts m_tiles;
    Texts m_rows;
    Texts m_slots;
    std::array<bool, kRows> m_completed{};
    QString m_hint;
    int m_found = 0;
    int m_picked = 0;
    bool m_capitals = true;
};
