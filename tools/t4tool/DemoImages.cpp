#include "DemoImages.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>
#include <vector>

#include "ToolFiles.h"

namespace {

constexpr int kSheetCell = 8;
constexpr uint8_t kFontColour = 241;   // the system fonts' colour
constexpr uint8_t kBorderColour = 240; // the menus' border colour

uint32_t Rgb(int r, int g, int b) { return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

std::vector<uint32_t> DemoPalette() {
    std::vector<uint32_t> palette(256);
    palette[0] = Rgb(0, 177, 0);  // the transparent colour
    const uint32_t basics[15] = {Rgb(0, 0, 0),     Rgb(255, 255, 255), Rgb(255, 0, 0),   Rgb(0, 255, 0),
                                 Rgb(0, 0, 255),   Rgb(255, 255, 0),   Rgb(0, 255, 255), Rgb(255, 0, 255),
                                 Rgb(128, 0, 0),   Rgb(0, 128, 0),     Rgb(0, 0, 128),   Rgb(128, 128, 0),
                                 Rgb(0, 128, 128), Rgb(128, 0, 128),   Rgb(128, 128, 128)};
    for (int i = 0; i < 15; ++i) palette[size_t(1 + i)] = basics[i];
    for (int i = 0; i < 216; ++i) palette[size_t(16 + i)] = Rgb(i / 36 * 51, i / 6 % 6 * 51, i % 6 * 51);
    for (int i = 0; i < 24; ++i) palette[size_t(232 + i)] = Rgb(8 + 10 * i, 8 + 10 * i, 8 + 10 * i);
    palette[kBorderColour] = Rgb(40, 56, 112);
    palette[kFontColour] = Rgb(255, 255, 255);
    return palette;
}

// 5 x 7 glyphs, rows top-down, '#' set.
struct sGlyph {
    char c;
    const char* rows;
};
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
};

static_assert(std::ranges::all_of(kGlyphs, [](const sGlyph& g) { return std::string_view(g.rows).size() == 35; }));

const char* GlyphRows(int byte) {
    const char c = char(std::toupper(byte));
    for (const sGlyph& glyph : kGlyphs)
        if (glyph.c == c) return glyph.rows;
    return nullptr;
}

bool WriteImage(const std::filesystem::path& path, const cBmpImage& image) {
    const std::vector<uint8_t> bytes = EncodeBmp(image, 8);
    return !bytes.empty() && WriteHostFile(path, bytes);
}

}  // namespace

cBmpImage DemoPaletteImage() {
    cBmpImage image;
    image.nWidth = 16;
    image.nHeight = 24;
    image.nBitCount = 8;
    image.colorTable = DemoPalette();
    image.indices.assign(16 * 24, 0);
    for (int entry = 0; entry < 256; ++entry) image.indices[size_t((8 + entry / 16) * 16 + entry % 16)] = uint8_t(entry);
    for (uint8_t index : image.indices) image.pixels.push_back(image.colorTable[index]);
    return image;
}

cBmpImage DemoDebugImage() {
    cBmpImage image;
    image.nWidth = image.nHeight = 16 * kSheetCell;
    image.nBitCount = 8;
    image.colorTable = DemoPalette();
    image.indices.assign(size_t(image.nWidth) * size_t(image.nHeight), 0);
    for (int byte = 0; byte < 256; ++byte) {
        const char* rows = GlyphRows(byte);
        if (!rows) continue;
        const int left = (byte & 15) * kSheetCell + 1, top = (byte >> 4) * kSheetCell;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                if (rows[y * 5 + x] == '#') image.indices[size_t((top + y) * image.nWidth + left + x)] = kFontColour;
    }
    for (uint8_t index : image.indices) image.pixels.push_back(image.colorTable[index]);
    return image;
}

bool WriteDemoImages(const std::filesystem::path& root) {
    const bool ok = WriteImage(root / "bmp" / "plt" / "Palette.bmp", DemoPaletteImage()) &&
                    WriteImage(root / "bmp" / "Debug.bmp", DemoDebugImage());
    if (!ok) std::fprintf(stderr, "t4tool demo: cannot write the images into %s\n", root.string().c_str());
    return ok;
}
