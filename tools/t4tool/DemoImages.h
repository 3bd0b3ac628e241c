#pragma once
// The images of the demo project that the player loads at start-up, drawn
// by code: the project palette ("bmp\plt\Palette.bmp") and the debug
// character sheet ("bmp\Debug.bmp").
#include <filesystem>

#include "gfx/BmpImage.h"

// The demo palette image: 16 x 24, 8 bits; its top-left pixel (colour 0) is
// the transparent colour, rows 8..23 hold the 256 entries in order.
cBmpImage DemoPaletteImage();
// 16 x 16 cells of 8 x 8 dots, the cell of byte b at column b & 15, row
// b >> 4: digits, capital letters and a few signs in colour 241 on colour 0.
cBmpImage DemoDebugImage();

// Writes both under root/bmp. False when a file cannot be written.
bool WriteDemoImages(const std::filesystem::path& root);
