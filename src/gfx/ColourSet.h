#pragma once
// The colour sets of the 8-bit plain-surface mode: set n (0..23) brings its
// mixing table for translucent copies ("bmp\hbt\hbt%02d.dat") and moves the
// project palette's twelve colour groups (entries 16..207, 16 each): sets
// up to 11 turn the groups by n, sets 12..23 paint every group in the
// colours of group n - 12. Other depths and the texture mode keep their
// colours.
#include <string>

#include "gfx/Palette.h"

inline constexpr int kColourSets = 24;

// "bmp\hbt\hbt07.dat" for set 7.
std::string ColourSetFile(int n);
// The groups of palette moved as set n says; entries outside 16..207 stay.
void ShiftColourGroups(cPaletteEntries& palette, int n);
// Applies set n at once: the table, the palette read again from its image,
// the groups moved, the palette numbers and the screen palette (entries
// 0..254) set. False, with nothing changed, when the table cannot be read
// (reported, and an error box names the file) or the palette image cannot
// (reported).
bool ApplyColourSet(int n);
