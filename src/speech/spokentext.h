#pragma once

#include <QString>

// The text espeak-ng is handed so that it says what the board shows.
namespace SpokenText {

// `shown` (a tile's syllable, a word) as espeak-ng must read it in `voice`
// for the child to hear the letters shown: in small letters, as espeak-ng
// spells out a word in capitals; and, in a Portuguese voice, a syllable of
// a consonant and a plain E or O with a circumflex (TE as "tê", LO as
// "lô"), as espeak-ng reads a lone "te" unstressed, as the "tchi" of "leite".
QString of(const QString &shown, const QString &voice);

} // namespace SpokenText
