#pragma once
// The project palette: 256 entries read from the palette image, the screen
// palette of the 8-bit back end, and palette numbers turned into colours.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

struct DDSURFACEDATA;

struct PALETTEENTRY {
    uint8_t peRed = 0;
    uint8_t peGreen = 0;
    uint8_t peBlue = 0;
    uint8_t peFlags = 0;
    bool operator==(const PALETTEENTRY&) const = default;
};

using cPaletteEntries = std::array<PALETTEENTRY, 256>;

// Reads the palette image into lpPalette. In DirectDraw mode at depth 8 an
// 8-bit image's colour table also becomes the screen palette. At 16 and 32
// bits the entries are read from the image's pixels: entry 16 * row + column
// from the pixel at (column, 8 + row). False when the image cannot be loaded.
bool DDLoadPaletteFromFile(cPaletteEntries& lpPalette, std::string_view szFileName);

// The palette behind palette numbers (start-up copies the project palette in).
void DDSetPaletteNumbers(const cPaletteEntries& entries);
const cPaletteEntries& DDPaletteNumbers();

// DirectDraw at depth 8: the entries the screen shows (presents convert
// through them, so changing them costs nothing).
void DDSetScreenPalette(std::span<const PALETTEENTRY> entries, int nFirst = 0);
const cPaletteEntries& DDScreenPalette();

// The fill colour of a palette number in the screen's terms: an ARGB value
// in Direct3D mode (0, the transparent value, for number 0), a pixel value
// in DirectDraw mode. A number above 255 is reported and taken as 0.
uint32_t PalNumToRGB(uint32_t dwPalNum);
// DirectDraw: an entry whose bytes hold channel values, packed as a pixel of
// the screen format. Direct3D mode: reported, 0.
uint32_t DDPalToRGB16(const PALETTEENTRY& entry);

// Fills a rectangle (clipped to the surface) or the whole surface with the
// colour of a palette number.
void DDFillPal(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, uint32_t dwPalNum);
void DDClearPal(DDSURFACEDATA* lpSD, uint32_t dwPalNum);

// Every entry blended towards a colour by nFactor of 256 (0 the colour, 256
// the entry): channel = (colour x (256 - nFactor) + entry x nFactor) >> 8.
// The flags are kept.
cPaletteEntries BlendPalette(const cPaletteEntries& palette, uint8_t bRed, uint8_t bGreen, uint8_t bBlue, int nFactor);

// The entry nearest to an RGB colour (squared distance; the first of equals).
uint8_t NearestPaletteIndex(const cPaletteEntries& palette, uint32_t rgb);

// Builds the palette-index map of a 16- or 32-bit surface: per pixel the
// first entry of the palette numbers that matches it, 0 when none does.
void BuildPalIndexMap(DDSURFACEDATA& sd);
