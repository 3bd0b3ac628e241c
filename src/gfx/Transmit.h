#pragma once
// The transparent colour: one colour for the whole program. Texture mode
// keeps it in the device context (DTCON); the plain-surface mode keeps the
// screen pixel value that colour keys compare with.
#include <cstdint>
#include <string_view>

void DDSetTransmit(uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue);

// Reads the top-left pixel of an image at the screen's depth and makes it
// the transparent colour (at depth 16 its channel values; with an 8-bit
// image, colour 0 of its table also becomes the loader's colour key). At
// depth 8 the transparent pixel is the index 0. False when the image cannot
// be read.
bool DDSetTransmitFromFile(std::string_view szFileName);

// Texture mode: the colour the image loader turns transparent at depth 16.
void DDSetLoaderColorKey(uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue);

// The pixel value a DirectDraw colour key compares with (8, 16, 32 bits).
uint32_t DDTransmitPixel();
