#pragma once

#include <QSize>
#include <QString>

// The game's rules that need no board: each a plain function of its inputs.
namespace Rules {

// Letter case as the a --> A box sets it: only A-Z and a-z change, so
// accented letters keep the case their file name gives them, also when the
// accent is stored as a combining mark after an ASCII letter.
QString withCase(const QString &text, bool capitals);

// Whether a tile's text on a row completes the row's word: the two texts as
// the board shows them, joined, spell the word, ignoring the case of A-Z.
bool completes(const QString &tileText, const QString &rowText, const QString &word);

// How the picture control shows a picture in its frame: as it is and centred
// when it fits the whole frame (bevel included; equal sizes fit), otherwise
// stretched over the frame.
enum class Fit { Centred, Stretched };
// The picture's frame on the board at its design size, bevel included.
inline constexpr QSize kPictureFrame{321, 318};
Fit fitFor(QSize picture, QSize frame);

} // namespace Rules
