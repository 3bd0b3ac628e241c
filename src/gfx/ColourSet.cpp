/*
 * Switches the 8-bit plain-surface mode to colour set n. ApplyColourSet reads the set's mixing
 * table and the palette image before it changes anything, so a failed read leaves the old colours
 * in place. It then installs the table, moves the palette's colour groups with ShiftColourGroups
 * and sets both palettes. In any other mode, or when the display is not running, it does nothing
 * and returns true.
 */
#include "gfx/ColourSet.h"

#include <cstdio>
#include <vector>

#include "core/Report.h"
#include "gfx/BltAlpha.h"
#include "gfx/RenderDevice.h"
#include "gfx/SystemSurfaces.h"
#include "platform/FileSystem.h"

namespace {

constexpr int kFirstGroupEntry = 16;
constexpr int kGroupSize = 16;
constexpr int kGroups = 12;
constexpr int kGroupEntries = kGroupSize * kGroups;  // 192: entries 16..207
constexpr size_t kMixingTableBytes = 65536;
constexpr int kScreenEntries = 255;  // entry 255 stays the system's

}  // namespace

std::string ColourSetFile(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "bmp\\hbt\\hbt%02d.dat", n);
    return name;
}

void ShiftColourGroups(cPaletteEntries& palette, int n) {
    if (n <= 0 || n >= kColourSets) return;
    // Reads come from this copy because entries overwritten early in the loop are still sources
    // for later ones.
    const cPaletteEntries before = palette;
    for (int k = 0; k < kGroupEntries; ++k) {
        // For set 1, entry 16 takes old entry 32, and entry 192 wraps round to old entry 16. For
        // set 14, every entry takes the colour at the same place in group 2, entries 48..63.
        const int from = n < kGroups ? (k + kGroupSize * n) % kGroupEntries : kGroupSize * (n - kGroups) + k % kGroupSize;
        palette[size_t(kFirstGroupEntry + k)] = before[size_t(kFirstGroupEntry + from)];
    }
}

bool ApplyColourSet(int n) {
    if (!DDIsRunning() || DTCon() || DDParams().nBpp != 8) return true;
    const std::string file = ColourSetFile(n);
    std::vector<uint8_t> table;
    // A short file would leave part of the old table in use: refused whole.
    if (!ReadWholeFile(file, table) || table.size() < kMixingTableBytes) {
        ReportError("%s の読み込みに失敗！", file.c_str());
        return false;
    }
    cPaletteEntries palette{};
    if (!DDLoadPaletteFromFile(palette, SystemSurfaceInfo()[kSurfacePalette].szFileName)) {
        Report("DDLoadPaletteFromFile失敗");
        return false;
    }
    // Only the first 65536 bytes are used; a longer file is accepted.
    DDSetMixingTable(std::span<const uint8_t>(table.data(), kMixingTableBytes));
    ShiftColourGroups(palette, n);
    DDSetPaletteNumbers(palette);
    // Entry 255 is left out of the screen palette.
    DDSetScreenPalette(std::span<const PALETTEENTRY>(palette.data(), kScreenEntries));
    return true;
}
