#pragma once

#include <array>

// The five fixed orders in which a game's syllables are put on the tiles:
// SyllableLayouts[L][k - 1] is the tile (1..10) that receives the syllable
// of word k in layout L (0..4).
inline constexpr std::array<std::array<int, 10>, 5> SyllableLayouts{{
    {1, 2, 4, 3, 7, 6, 5, 9, 10, 8},
    {10, 8, 9, 3, 6, 5, 7, 4, 2, 1},
    {4, 3, 2, 1, 9, 6, 5, 8, 10, 7},
    {8, 5, 9, 6, 10, 7, 1, 2, 4, 3},
    {6, 7, 5, 2, 4, 3, 9, 10, 8, 1},
}};
