/*
 * Runs one game on parallel arrays, indexed from 0 behind row and tile numbers that start at 1.
 * deal() draws the words and lays out their syllables, start() resets the board from them, and
 * drop() moves a syllable from its tile to a row's slot until the last row is completed. Each
 * signal goes out after the state it tells of is stored, so a listener can read the new values
 * back from the game.
 */
#include "game/wordgame.h"

#include "base/error.h"
#include "catalogue/picturename.h"
#include "catalogue/wordcatalogue.h"
#include "game/layouts.h"
#include "game/random.h"
#include "game/rules.h"

WordGame::WordGame(QObject *parent) : QObject(parent)
{
}

void WordGame::deal(const TWordCatalogue &catalogue)
{
    // Random::below() needs at least 1, so an empty catalogue has to stop here, before the
    // generator or the board is touched.
    if (catalogue.count() == 0)
        throw Error(QStringLiteral("No pictures found in %1: put one JPEG picture per word "
                                   "there, named after its word, such as gatto.jpg")
                        .arg(catalogue.picturesFolder()));
    Words words;
    Random::reseed();
    for (PictureName &word : words)
        word = catalogue.at(Random::below(catalogue.count()));

    Random::reseed();
    const auto &layout = SyllableLayouts.at(size_t(Random::below(qint64(SyllableLayouts.size()))));
    Texts tiles;
    // The layout gives a tile number, hence the - 1: in layout 0, word 3 has tile 4, so its
    // syllable goes to index 3.
    for (int k = 1; k <= kRows; ++k)
        tiles.at(size_t(layout.at(size_t(k - 1)) - 1))
            = Rules::withCase(Derive::syllable(words.at(size_t(k - 1)).text), m_capitals);
    start(words, tiles);
}

void WordGame::start(const Words &words, const Texts &tiles)
{
    m_words = words;
    for (int k = 0; k < kRows; ++k) {
        m_tiles[k] = tiles[k];
        m_rows[k] = Rules::withCase(Derive::tail(m_words[k].text), m_capitals);
        m_slots[k].clear();
        m_completed[k] = false;
    }
    m_found = 0;
    // Comes after the loop and the count because it may emit pickedChanged, whose listeners can
    // already read the new board.
    pick(0);
    allChanged();
    showHint(1, m_capitals);
    emit foundCountChanged(m_found);
}

void WordGame::setCapitals(bool capitals)
{
    m_capitals = capitals;
    for (int k = 0; k < kRows; ++k) {
        // Maps the text on show instead of deriving it again from the word, so a tile emptied by a
        // drop stays empty.
        m_tiles[k] = Rules::withCase(m_tiles[k], capitals);
        m_rows[k] = Rules::withCase(m_rows[k], capitals);
    }
    m_hint = Rules::withCase(m_hint, capitals);
    allChanged();
    emit hintChanged();
}

void WordGame::allChanged()
{
    for (int k = 1; k <= kRows; ++k) {
        emit tileChanged(k);
        emit rowChanged(k);
    }
}

void WordGame::showHint(int row, bool capitals)
{
    m_hint = Rules::withCase(QStringLiteral("__") + Derive::tail(word(row).text), capitals);
    emit hintChanged();
}

void WordGame::pick(int tile)
{
    // at() raises for a tile that is not there; a blank one holds nothing to
    // pick up, so picking it only puts back what was picked.
    if (tile != 0 && m_tiles.at(size_t(tile - 1)).isEmpty())
        tile = 0;
    if (tile == m_picked)
        return;
    m_picked = tile;
    emit pickedChanged(tile);
}

bool WordGame::drop(int row, int tile)
{
    // Number 0 wraps to the largest size_t, which at() refuses by throwing. The tile is tried
    // before pick(0), so a bad one leaves the picked tile as it was.
    const size_t r = size_t(row - 1);
    const size_t t = size_t(tile - 1);
    (void)m_tiles.at(t);
    pick(0);
    if (m_completed.at(r))
        return false; // its slot is closed
    // Texts decide, not tile numbers: with gatto and gallo both dealt, either GA tile completes
    // either row.
    if (!Rules::completes(m_tiles.at(t), m_rows.at(r), Derive::word(m_words.at(r).text)))
        return false; // the slot stays empty
    m_slots.at(r) = m_tiles.at(t);
    m_tiles.at(t).clear();
    m_completed.at(r) = true;
    ++m_found;
    // Slot, tile, flag and count are all settled before the first signal; finished() comes last,
    // after the final row's own rowCompleted().
    emit tileChanged(tile);
    emit rowChanged(row);
    emit foundCountChanged(m_found);
    emit rowCompleted(row);
    if (m_found == kRows)
        emit finished();
    return true;
}

// The meta-object code of wordgame.h, built with this file so that its headers
// are not parsed again in a file of its own.
#include "moc_wordgame.cpp"
