/*
 * Draws small pictures into an 8-bit indexed canvas and turns them into a bitmap with a fixed
 * 256-colour palette. Shapes come from a few primitives (fills, frames, ellipses, dithered
 * gradients, outlines), from character art whose letters map to palette indices through kInks, and
 * from 5 x 7 block glyphs scaled up in whole pixels. Every write goes through Set, which drops
 * anything outside the canvas, and kClear marks dots that Stamp, Paste and Outline treat as empty.
 * Image copies the indices and also expands them into 32-bit colours through DemoPalette.
 */
#include "DemoCanvas.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// Opaque colour: alpha is forced to 0xFF, with red in bits 16 to 23, green in 8 to 15 and blue in
// 0 to 7.
uint32_t Rgb(int r, int g, int b) { return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

// 5 x 7 glyphs, rows top-down, '#' set.
struct sGlyph {
    char c;
    const char* rows;
};
// Each rows string holds seven rows of five cells, read left to right and top down.
constexpr sGlyph kGlyphs[] = {
    {'0', ".###.#...##..###.#.###..##...#.###."}, {'1', "..#...##....#....#....#....#...###."},
    {'2', ".###.#...#....#...#...#...#...#####"}, {'3', "#####...#...#.....#.....##...#.###."},
    {'4', "...#...##..#.#.#..#.#####...#....#."}, {'5', "######....####.....#....##...#.###."},
    {'6', "..##..#...#....####.#...##...#.###."}, {'7', "#####....#...#...#...#....#....#..."},
    {'8', ".###.#...##...#.###.#...##...#.###."}, {'9', ".###.#...##...#.####....#...#..##.."},
    {'A', ".###.#...##...#######...##...##...#"},  {'B', "####.#...##...#####.#...##...#####."},
    {'C', ".###.#...##....#....#....#...#.###."}, {'D', "###..#..#.#...##...##...##..#.###.."},
    {'E', "######....#....####.#....#....#####"}, {'F', "######....#....####.#....#....#...."},
    {'G', ".###.#...##....#.####...##...#.####"}, {'H', "#...##...##...#######...##...##...#"},
    {'I', ".###...#....#....#....#....#...###."}, {'J', "..###...#....#....#....#.#..#..##.."},
    {'K', "#...##..#.#.#..##...#.#..#..#.#...#"}, {'L', "#....#....#....#....#....#....#####"},
    {'M', "#...###.###.#.##.#.##...##...##...#"}, {'N', "#...##...###..##.#.##..###...##...#"},
    {'O', ".###.#...##...##...##...##...#.###."}, {'P', "####.#...##...#####.#....#....#...."},
    {'Q', ".###.#...##...##...##.#.##..#..##.#"}, {'R', "####.#...##...#####.#.#..#..#.#...#"},
    {'S', ".#####....#.....###.....#....#####."}, {'T', "#####..#....#....#....#....#....#.."},
    {'U', "#...##...##...##...##...##...#.###."}, {'V', "#...##...##...##...##...#.#.#...#.."},
    {'W', "#...##...##...##.#.##.#.##.#.#.#.#."}, {'X', "#...##...#.#.#...#...#.#.#...##...#"},
    {'Y', "#...##...#.#.#...#....#....#....#.."}, {'Z', "#####....#...#...#...#...#....#####"},
    {'(', "...#...#...#....#....#.....#.....#."}, {')', ".#.....#.....#....#....#...#...#..."},
    {':', "......##...##.........##...##......"}, {'.', "..........................##...##.."},
    {'-', "...............#####..............."}, {'/', ".........#...#...#...#...#........."},
    {'!', "..#....#....#....#....#.........#.."}, {'?', ".###.#...#....#...#...#.........#.."},
    {'+', ".......#....#..#####..#....#......."}, {'<', "...#...#...#...#.....#.....#.....#."},
    {'>', ".#.....#.....#.....#...#...#...#..."},
};

// Fails the build if any glyph string is not exactly 35 cells long, which the rows[row * 5 + col]
// indexing in Text relies on.
static_assert(std::ranges::all_of(kGlyphs, [](const sGlyph& g) { return std::string_view(g.rows).size() == 35; }));

struct sInk {
    char key;
    uint8_t colour;
};
// Maps the letters used in art to palette indices; InkColour returns kClear for any letter not
// listed here, so such letters draw nothing.
constexpr sInk kInks[] = {
    {'k', Cube(0, 0, 0)}, {'w', Cube(5, 5, 5)}, {'l', Cube(4, 4, 4)}, {'d', Cube(2, 2, 2)}, {'D', Cube(1, 1, 1)},
    {'r', Cube(5, 1, 0)}, {'R', Cube(3, 0, 0)}, {'m', Cube(5, 3, 4)}, {'o', Cube(5, 3, 0)}, {'y', Cube(5, 5, 1)},
    {'Y', Cube(5, 4, 0)}, {'Z', Cube(3, 2, 0)}, {'g', Cube(1, 4, 1)}, {'G', Cube(0, 2, 0)}, {'h', Cube(3, 5, 2)},
    {'b', Cube(1, 2, 5)}, {'B', Cube(0, 0, 3)}, {'c', Cube(3, 4, 5)}, {'s', Cube(5, 4, 3)}, {'n', Cube(3, 2, 1)},
    {'N', Cube(2, 1, 0)}, {'t', Cube(4, 3, 2)}, {'p', Cube(3, 1, 4)}, {'P', Cube(2, 0, 2)},
};

// A threshold for each position of a repeating 4 x 4 tile, holding each value from 0 to 15 once;
// Gradient compares these against a share from 0 to 16.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

std::vector<uint32_t> DemoPalette() {
    // Index 0 is the transparent colour, 1 to 15 the basic colours, 16 to 231 a 6 x 6 x 6 cube in
    // steps of 51, and 232 to 255 a grey ramp from 8 to 238; kBorderColour and kFontColour then
    // overwrite whichever entries they index.
    std::vector<uint32_t> palette(256);
    palette[0] = Rgb(0, 177, 0);  // the transparent colour
    const uint32_t basics[15] = {Rgb(0, 0, 0),     Rgb(255, 255, 255), Rgb(255, 0, 0),   Rgb(0, 255, 0),
                                 Rgb(0, 0, 255),   Rgb(255, 255, 0),   Rgb(0, 255, 255), Rgb(255, 0, 255),
                                 Rgb(128, 0, 0),   Rgb(0, 128, 0),     Rgb(0, 0, 128),   Rgb(128, 128, 0),
                                 Rgb(0, 128, 128), Rgb(128, 0, 128),   Rgb(128, 128, 128)};
    for (int i = 0; i < 15; ++i) palette[size_t(1 + i)] = basics[i];
    // For index 16 + i, i / 36 is the red level, i / 6 % 6 the green and i % 6 the blue; for
    // example i = 100 gives 2, 4 and 4, which is Rgb(102, 204, 204).
    for (int i = 0; i < 216; ++i) palette[size_t(16 + i)] = Rgb(i / 36 * 51, i / 6 % 6 * 51, i % 6 * 51);
    for (int i = 0; i < 24; ++i) palette[size_t(232 + i)] = Rgb(8 + 10 * i, 8 + 10 * i, 8 + 10 * i);
    palette[kBorderColour] = Rgb(40, 56, 112);
    palette[kFontColour] = Rgb(255, 255, 255);
    return palette;
}

const char* DemoGlyph(int byte) {
    // The byte is upper-cased, so 'a' draws the 'A' glyph; a character with no entry, space
    // included, returns null and Text leaves a gap.
    const char c = char(std::toupper(byte));
    for (const sGlyph& glyph : kGlyphs)
        if (glyph.c == c) return glyph.rows;
    return nullptr;
}

uint8_t InkColour(char c) {
    for (const sInk& ink : kInks)
        if (ink.key == c) return ink.colour;
    return kClear;
}

int TextWidth(std::string_view text, int scale, int advance) {
    // The last glyph adds its 5 * scale width instead of an advance: "AB" at scale 2 with advance
    // 12 gives 12 + 10 = 22.
    return text.empty() ? 0 : int(text.size() - 1) * advance + 5 * scale;
}

cCanvas::cCanvas(int width, int height, uint8_t fill)
    : m_nWidth(width), m_nHeight(height), m_Dots(size_t(width) * size_t(height), fill) {}

uint8_t cCanvas::At(int x, int y) const {
    // Points outside the canvas read as kClear, so Outline and Paste treat the area beyond the
    // edge as empty.
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return kClear;
    return m_Dots[size_t(y) * size_t(m_nWidth) + size_t(x)];
}

void cCanvas::Set(int x, int y, uint8_t colour) {
    // Every drawing method writes through here, so shapes may run off any edge without writing
    // outside the buffer.
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return;
    m_Dots[size_t(y) * size_t(m_nWidth) + size_t(x)] = colour;
}

void cCanvas::Fill(int x, int y, int w, int h, uint8_t colour) {
    // A zero or negative w or h draws nothing.
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) Set(col, row, colour);
}

void cCanvas::Frame(int x, int y, int w, int h, uint8_t colour) {
    // Top, bottom, left and right edges in turn; the corners are written twice, and with w or h of
    // 1 the opposite edges coincide.
    Fill(x, y, w, 1, colour);
    Fill(x, y + h - 1, w, 1, colour);
    Fill(x, y, 1, h, colour);
    Fill(x + w - 1, y, 1, h, colour);
}

void cCanvas::Disc(double cx, double cy, double rx, double ry, uint8_t colour) {
    // Each pixel's centre is tested against the ellipse, and floor and ceil widen the box so edge
    // pixels are tested: with centre (2, 2) and radii 1, pixel (1, 1) gives 0.25 + 0.25, which is
    // within 1, while (0, 0) gives 2.25 + 2.25, which is not.
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) Set(x, y, colour);
        }
}

void cCanvas::Stamp(int x, int y, const cArt& art, int scale, bool mirror) {
    for (size_t row = 0; row < art.size(); ++row) {
        // Each art row may have its own width, and mirroring flips within that row's width, so
        // ragged rows mirror about their own right end.
        const int width = int(art[row].size());
        for (int col = 0; col < width; ++col) {
            const uint8_t colour = InkColour(art[row][size_t(col)]);
            // kClear cells leave the canvas as it is, so the art sits on whatever is already
            // drawn.
            if (colour == kClear) continue;
            const int dx = mirror ? width - 1 - col : col;
            Fill(x + dx * scale, y + int(row) * scale, scale, scale, colour);
        }
    }
}

// Each non-clear dot of source becomes a scale x scale block; clear dots let the destination show
// through.
void cCanvas::Paste(int x, int y, const cCanvas& source, int scale) {
    for (int row = 0; row < source.m_nHeight; ++row)
        for (int col = 0; col < source.m_nWidth; ++col)
            if (const uint8_t colour = source.At(col, row); colour != kClear)
                Fill(x + col * scale, y + row * scale, scale, scale, colour);
}

// Glyph i starts at x + i * advance, so an unknown character still uses up its advance; each set
// cell becomes a scale x scale block in its row's colour, which lets rowColours tint a glyph row
// by row.
void cCanvas::Text(int x, int y, std::string_view text, int scale, int advance, const uint8_t (&rowColours)[7]) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char* rows = DemoGlyph(static_cast<unsigned char>(text[i]));
        if (!rows) continue;
        const int left = x + int(i) * advance;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (rows[row * 5 + col] == '#')
                    Fill(left + col * scale, y + row * scale, scale, scale, rowColours[row]);
    }
}

void cCanvas::Text(int x, int y, std::string_view text, int scale, int advance, uint8_t colour) {
    // The same colour for all seven rows.
    const uint8_t rows[7] = {colour, colour, colour, colour, colour, colour, colour};
    Text(x, y, text, scale, advance, rows);
}

void cCanvas::Outline(int x, int y, int w, int h, uint8_t colour) {
    // Only the rectangle is considered: a clear pixel becomes edge when a non-clear neighbour
    // among its eight, itself inside the rectangle, exists. Points are collected first and painted
    // afterwards, so pixels painted in this call never count as neighbours and the outline stays
    // one pixel wide.
    auto inside = [&](int col, int row) { return col >= x && row >= y && col < x + w && row < y + h; };
    std::vector<std::pair<int, int>> edge;
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) {
            if (At(col, row) != kClear) continue;
            bool touches = false;
            for (int dy = -1; dy <= 1 && !touches; ++dy)
                for (int dx = -1; dx <= 1 && !touches; ++dx)
                    touches = inside(col + dx, row + dy) && At(col + dx, row + dy) != kClear;
            if (touches) edge.emplace_back(col, row);
        }
    for (auto [col, row] : edge) Set(col, row, colour);
}

void cCanvas::Gradient(int x, int y, int w, int h, uint8_t a, uint8_t b) {
    for (int row = 0; row < h; ++row) {
        // The share grows from 0 on the first row to 16 on the last, and a cell takes b when its
        // threshold is below the share, so the first row is all a and the last all b; with h = 5,
        // row 2 has share 8, so the cells with thresholds 0 to 7 take b.
        const int share = h > 1 ? row * 16 / (h - 1) : 0;  // 0..16
        for (int col = 0; col < w; ++col)
            Set(x + col, y + row, kBayer[row & 3][col & 3] < share ? b : a);
    }
}

// The indices keep the palette positions, the pixels hold each dot's colour looked up in a palette
// built fresh by DemoPalette on every call, and both are filled.
cBmpImage cCanvas::Image() const {
    cBmpImage image;
    image.nWidth = m_nWidth;
    image.nHeight = m_nHeight;
    image.nBitCount = 8;
    image.colorTable = DemoPalette();
    image.indices = m_Dots;
    image.pixels.reserve(m_Dots.size());
    for (uint8_t index : m_Dots) image.pixels.push_back(image.colorTable[index]);
    return image;
}
