#pragma once
// An 8-bit drawing surface for the demo project's pixel art, in the colours
// of the demo palette. Index 0 is the palette's transparent colour, so
// whatever is left clear shows through on sheets loaded with transparency.
#include <cstdint>
#include <string_view>
#include <vector>

#include "gfx/BmpImage.h"

inline constexpr uint8_t kClear = 0;
inline constexpr uint8_t kFontColour = 241;    // the system fonts' colour
inline constexpr uint8_t kBorderColour = 240;  // the menus' border colour

// Colour of the palette's 6 x 6 x 6 cube, each channel 0..5.
constexpr uint8_t Cube(int r, int g, int b) { return uint8_t(16 + 36 * r + 6 * g + b); }

// The 256 colours of the demo palette as 0xFFRRGGBB.
std::vector<uint32_t> DemoPalette();

// 5 x 7 glyph of a character (rows top-down, '#' set), nullptr when the
// table has none. Lowercase letters use the capitals.
const char* DemoGlyph(int byte);

// Pixel art: rows of equal length, one character a dot. Letters name the
// colours of InkColour; any other character leaves the dot untouched.
using cArt = std::vector<std::string_view>;
// The colour of an art letter, kClear for characters that are not inks.
uint8_t InkColour(char c);

class cCanvas {
public:
    cCanvas(int width, int height, uint8_t fill = kClear);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    uint8_t At(int x, int y) const;
    // Dots outside the canvas are ignored by every drawing call.
    void Set(int x, int y, uint8_t colour);
    void Fill(int x, int y, int w, int h, uint8_t colour);
    void Frame(int x, int y, int w, int h, uint8_t colour);
    // A filled ellipse with centre (cx, cy) and radii rx, ry.
    void Disc(double cx, double cy, double rx, double ry, uint8_t colour);
    // Each art dot becomes a scale x scale square; mirror flips it left-right.
    void Stamp(int x, int y, const cArt& art, int scale = 1, bool mirror = false);
    // Copies another canvas, each dot scale x scale; clear dots are skipped.
    void Paste(int x, int y, const cCanvas& source, int scale = 1);
    // Text in the 5 x 7 glyphs, each dot scale x scale, characters advance
    // apart. rowColours gives the colour of each of the 7 glyph rows.
    void Text(int x, int y, std::string_view text, int scale, int advance, const uint8_t (&rowColours)[7]);
    void Text(int x, int y, std::string_view text, int scale, int advance, uint8_t colour);
    // Colours every clear dot of the rectangle that touches (8 neighbours)
    // a drawn dot of it: a one-dot outline around the shapes inside.
    void Outline(int x, int y, int w, int h, uint8_t colour);
    // Fills the rectangle with a mix of a and b, the share of b growing
    // from 0 at the top to 1 at the bottom (4 x 4 ordered dither).
    void Gradient(int x, int y, int w, int h, uint8_t a, uint8_t b);

    // The canvas as an 8-bit image with the demo palette.
    cBmpImage Image() const;

private:
    int m_nWidth, m_nHeight;
    std::vector<uint8_t> m_Dots;
};

// Text width with the given advance (no gap after the last character).
int TextWidth(std::string_view text, int scale, int advance);
