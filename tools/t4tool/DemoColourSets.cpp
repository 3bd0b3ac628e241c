// The demo's mixing tables of the 24 colour sets ("bmp\hbt\hbtNN.dat"):
// entry a x 256 + b is the palette entry of the set whose colour is
// nearest to the average of a's and b's. The average is first rounded to
// the colour cube of the demo palette (steps of 51), and each cube colour's
// nearest entry is looked up once per set, so a table costs little.
#include <array>
#include <cstdint>
#include <vector>

#include "DemoCanvas.h"
#include "DemoImages.h"
#include "ToolFiles.h"
#include "gfx/ColourSet.h"

namespace {

constexpr int kCubeSteps = 6;
constexpr int kCubeStep = 51;
constexpr int kCubeCells = kCubeSteps * kCubeSteps * kCubeSteps;

cPaletteEntries SetPalette(int n) {
    cPaletteEntries palette{};
    const std::vector<uint32_t> colours = DemoPalette();
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = {uint8_t(colours[i] >> 16), uint8_t(colours[i] >> 8), uint8_t(colours[i]), 0};
    ShiftColourGroups(palette, n);
    return palette;
}

int Nearest(const cPaletteEntries& palette, int r, int g, int b) {
    int best = 0, bestDistance = 1 << 30;
    // Entry 0 is the transparent colour: never a mixture.
    for (int i = 1; i < 256; ++i) {
        const PALETTEENTRY& e = palette[size_t(i)];
        const int dr = e.peRed - r, dg = e.peGreen - g, db = e.peBlue - b;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

int CubeLevel(int channelSum) { return (channelSum + kCubeStep) / (2 * kCubeStep); }  // round(sum / 2 / 51)

}  // namespace

std::vector<uint8_t> DemoMixingTable(int n) {
    const cPaletteEntries palette = SetPalette(n);
    std::array<uint8_t, kCubeCells> nearest{};
    for (int cell = 0; cell < kCubeCells; ++cell)
        nearest[size_t(cell)] = uint8_t(Nearest(palette, cell / 36 * kCubeStep, cell / 6 % 6 * kCubeStep,
                                                cell % 6 * kCubeStep));
    std::vector<uint8_t> table(256 * 256);
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            const PALETTEENTRY& x = palette[size_t(a)];
            const PALETTEENTRY& y = palette[size_t(b)];
            const int cell = 36 * CubeLevel(x.peRed + y.peRed) + 6 * CubeLevel(x.peGreen + y.peGreen) +
                             CubeLevel(x.peBlue + y.peBlue);
            table[size_t(a) * 256 + size_t(b)] = nearest[size_t(cell)];
        }
    return table;
}

bool WriteDemoColourSets(const std::filesystem::path& root) {
    bool ok = true;
    for (int n = 0; n < kColourSets && ok; ++n) ok = WriteHostFile(DemoHostPath(root, ColourSetFile(n)), DemoMixingTable(n));
    return ok;
}
