#pragma once

#include <QSize>
#include <QString>

// The game's rules that need no board: each a plain function of its inputs.
namespace Rules {

// Letter case as the a --> A box sets it: every character takes its capital
// or small letter by Unicode (Ç, Ñ, Ú alike), one character for one, so a
// text keeps its length: a character whose capital is longer (ß, whose
// capital is SS) stays as it is, and an accent stored as a combining mark
// stays a mark after its letter. Marks, digits and signs do not change.
QString withCase(const QString &text, bool capitals);

// Whether a tile's text on a row completes the row's word: the two texts as
// the board shows them, joined, spell the word, ignoring letter case as
// withCase() maps it.
bool completes(const QString &tileText, const QString &rowText, const QString &word);

// How the picture control shows a picture in its frame: as it is and centred
// when it fits the whole frame (bevel included; equal sizes fit), otherwise
// stretched over the frame.
enum class Fit { Centred, Stretched };
// The picture's frame on the board at its design size, bevel included.
inline constexpr QSize kPictureFrame{321, 318};
Fit fitFor(QSize picture, QSize frame);

} // namespace Rules
