#pragma once

#include "base/filepath.h"
#include "language/profile.h"

#include <QString>

// What a screen reader is told the board's controls are, in the language of
// the buttons: the "[Screen reader]" section of a language file. Until a
// language is chosen they are Italian, as the design's captions are.
struct AccessibleTexts
{
    QString tile = QStringLiteral("tessera %1");                      // Tile: %1 the syllable
    QString pickedTile = QStringLiteral("tessera %1, presa");         // PickedTile: in the player's hand
    QString openRow = QStringLiteral("riga %1: %2, da completare");   // OpenRow: %1 the row's number, %2 what it shows
    QString foundRow = QStringLiteral("riga %1: %2, trovata");        // FoundRow: as OpenRow
    QString capitals = QStringLiteral("lettere maiuscole");           // Capitals: the a --> A box
    QString speech = QStringLiteral("voce");                          // Speech: the speaker switch
    QString language = QStringLiteral("lingua");                      // Language: the flag
    QString picture = QStringLiteral("immagine");                     // Picture: the picture frame
    // Told as the game goes on, besides PickedTile at a pick-up:
    QString putBack = QStringLiteral("tessera %1, rimessa a posto");  // PutBack: %1 the syllable
    QString found = QStringLiteral("hai trovato %1, %2 su %3");       // Found: the word, the count, of ten
    QString notThisRow = QStringLiteral("non è questa riga");         // NotThisRow: a wrong drop

    // Takes each text the file at `languageFile` gives; one it does not give
    // (or gives empty) stays as it was, as a button's caption does. A
    // missing or unreadable file changes nothing.
    void apply(const FilePath &languageFile);
    // The same, from a file already read.
    void apply(const Profile::Document &languageFile);

    // "tessera GA", or "tessera GA, presa" while `picked`; a tile without a
    // syllable is just "tessera".
    QString tileName(const QString &syllable, bool picked = false) const;
    // "riga 3: TTO, da completare", or the found text once `found`; with
    // nothing shown (before a deal) "riga 3".
    QString rowName(int row, const QString &shown, bool found) const;
    // "hai trovato gatto, 3 su 10".
    QString foundWord(const QString &word, int count, int of) const;
};
