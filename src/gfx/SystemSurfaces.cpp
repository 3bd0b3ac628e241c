/*
 * Describes the 71 system surfaces in a constant table built once at static initialisation, and
 * keeps their records in a static array with the same indexing. DDLoadSurfaceTable walks a list of
 * indices. It releases each record, then recreates it from its file or as an empty surface of the
 * table's size. In texture mode an alias entry is created with a base record: the nearest earlier
 * non-alias entry with the same file name, which AliasBaseIndex finds.
 */
#include "gfx/SystemSurfaces.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/RangeFault.h"
#include "core/Report.h"
#include "core/ShiftJis.h"
#include "gfx/RenderDevice.h"
#include "gfx/SurfaceCreate.h"

namespace {

// Field letters of the table: T transparent, S system memory, A alias,
// O optional.
struct sFlags {
    // BuildTable's designated initialisers set only the letters an entry needs; the rest stay
    // false.
    bool T = false, S = false, A = false, O = false;
    int nMirrorWidth = 0;
};

// S chooses system memory and anything else gets video memory. Width and height keep their
// defaults for file-backed entries.
SURFACEINFO Entry(const char* file, sFlags f) {
    SURFACEINFO info;
    info.szFileName = file;
    info.bTransmit = f.T;
    info.nDDMemoryType = f.S ? DDMEMORYTYPE_SYSTEM : DDMEMORYTYPE_VIDEO;
    info.bAlias = f.A;
    info.bOptional = f.O;
    info.nMirrorWidth = f.nMirrorWidth;
    return info;
}

// The kNoSurfaceFile name sends DDLoadSurfaceTable to DDCreateSurface at width x height instead of
// loading. The texture memory type defaults to a video render target.
SURFACEINFO Empty(int width, int height, sFlags f, int d3dMemoryType = DTMEMORYTYPE_VIDEO_RT) {
    SURFACEINFO info = Entry(kNoSurfaceFile, f);
    info.nWidth = width;
    info.nHeight = height;
    info.nD3DMemoryType = d3dMemoryType;
    return info;
}

constexpr const char* kCharacterSheets[8] = {
    "bmp\\Character1.bmp", "bmp\\Character2.bmp", "bmp\\Character3.bmp", "bmp\\Character4.bmp",
    "bmp\\Character5.bmp", "bmp\\Character6.bmp", "bmp\\Character7.bmp", "bmp\\Character8.bmp",
};

// "背景その1.bmp" ... "背景その8.bmp" as stored (Shift-JIS).
constexpr const char* kBackgrounds[8] = {
    "\x94\x77\x8c\x69\x82\xbb\x82\xcc" "1.bmp", "\x94\x77\x8c\x69\x82\xbb\x82\xcc" "2.bmp",
    "\x94\x77\x8c\x69\x82\xbb\x82\xcc" "3.bmp", "\x94\x77\x8c\x69\x82\xbb\x82\xcc" "4.bmp",
    "\x94\x77\x8c\x69\x82\xbb\x82\xcc" "5.bmp", "\x94\x77\x8c\x69\x82\xbb\x82\xcc" "6.bmp",
    "\x94\x77\x8c\x69\x82\xbb\x82\xcc" "7.bmp", "\x94\x77\x8c\x69\x82\xbb\x82\xcc" "8.bmp",
};

std::array<SURFACEINFO, kSystemSurfaceCount> BuildTable() {
    std::array<SURFACEINFO, kSystemSurfaceCount> t;
    t[0] = Entry("bmp\\plt\\Palette.bmp", {.S = true});
    t[1] = Entry("bmp\\Debug.bmp", {.T = true});
    t[2] = Entry("bmp\\Block.bmp", {.T = true});
    t[3] = Entry("bmp\\Block.bmp", {.T = true, .S = true, .A = true});
    // Character sheet k fills four slots: 4+2k plain, 5+2k a mirrored alias, and 22+2k and 23+2k
    // system-memory aliases. For k = 3 these are slots 10, 11, 28 and 29. Only sheet k = 0 is
    // required.
    for (int k = 0; k < 8; ++k) {
        const bool optional = k > 0;
        t[size_t(4 + 2 * k)] = Entry(kCharacterSheets[k], {.T = true, .O = optional});
        // The alias base of slots 5+2k, 22+2k and 23+2k is 4+2k, the nearest earlier non-alias
        // entry with the same file.
        t[size_t(5 + 2 * k)] = Entry(kCharacterSheets[k], {.T = true, .A = true, .O = optional, .nMirrorWidth = 32});
        t[size_t(22 + 2 * k)] = Entry(kCharacterSheets[k], {.T = true, .S = true, .A = true, .O = optional});
        t[size_t(23 + 2 * k)] =
            Entry(kCharacterSheets[k], {.T = true, .S = true, .A = true, .O = optional, .nMirrorWidth = 32});
    }
    // The Shot entries sit between the character runs; the aliases at 21, 38 and 39 all find slot
    // 20 as base.
    t[20] = Entry("bmp\\Shot.bmp", {.T = true});
    t[21] = Entry("bmp\\Shot.bmp", {.T = true, .A = true, .nMirrorWidth = 16});
    t[38] = Entry("bmp\\Shot.bmp", {.T = true, .S = true, .A = true});
    t[39] = Entry("bmp\\Shot.bmp", {.T = true, .S = true, .A = true, .nMirrorWidth = 16});
    t[40] = Entry("bmp\\Item.bmp", {.T = true});
    t[41] = Entry("bmp\\Item.bmp", {.T = true, .S = true, .A = true});
    t[42] = Entry("bmp\\Item_Mini.bmp", {.T = true});
    t[43] = Entry("bmp\\Mark.bmp", {.T = true});
    t[44] = Entry("bmp\\Mark.bmp", {.T = true, .S = true, .A = true});
    t[45] = Entry("bmp\\Window.bmp", {});
    t[46] = Entry("bmp\\StatusWindow.bmp", {.T = true});
    t[47] = Entry("bmp\\Title.bmp", {});
    t[48] = Entry("bmp\\GameMode.bmp", {.T = true, .O = true});
    t[49] = Entry("bmp\\Accessory.bmp", {.T = true});
    t[50] = Entry("bmp\\Symbol.bmp", {.T = true});
    t[51] = Entry("bmp\\Word.bmp", {.T = true});
    t[52] = Entry("bmp\\WorldMapChip.bmp", {.T = true});
    t[53] = Entry("bmp\\WorldEvent.bmp", {.T = true, .S = true});
    t[54] = Entry("bmp\\WorldBack.bmp", {.S = true, .O = true});
    // Every background is optional, so a missing one leaves its record empty.
    for (int k = 0; k < 8; ++k) t[size_t(55 + k)] = Entry(kBackgrounds[k], {.T = true, .O = true});
    // Slots 63 to 70 have no file and are made empty at these sizes. Slot 68 is an alias whose
    // base by AliasBaseIndex is 67, the nearest earlier non-alias with the same kNoSurfaceFile
    // name.
    t[63] = Empty(256, 960, {.T = true, .S = true});
    t[64] = Empty(256, 960, {.T = true, .S = true});
    t[65] = Empty(640, 480, {.T = true, .S = true});
    t[66] = Empty(640, 480, {.S = true});
    t[67] = Empty(640, 480, {.T = true});
    t[68] = Empty(640, 480, {.T = true, .S = true, .A = true});
    t[69] = Empty(1024, 1024, {.T = true}, DTMEMORYTYPE_VIDEO_NORT);
    t[70] = Empty(1024, 1024, {.T = true, .S = true}, DTMEMORYTYPE_SYSTEM);
    return t;
}

// Built during static initialisation. SystemSurfaceInfo hands out its data, so every caller reads
// this one const table.
const std::array<SURFACEINFO, kSystemSurfaceCount> kTable = BuildTable();

}  // namespace

const SURFACEINFO* SystemSurfaceInfo() { return kTable.data(); }

DDSURFACEDATA* SystemSurfaces() {
    // A function-local static, so the records outlive every scene. DDLoadSurfaceTable writes into
    // them by index.
    static DDSURFACEDATA table[kSystemSurfaceCount];
    return table;
}

DDSURFACEDATA& SystemSurface(int nIndex) {
    if (nIndex < 0 || nIndex >= kSystemSurfaceCount) {
        ReportRangeFault(eRangeKind::Vector, nIndex, kSystemSurfaceCount, sizeof(DDSURFACEDATA));
        // Falling back to entry 0 keeps the returned reference valid after the fault is reported.
        nIndex = 0;
    }
    return SystemSurfaces()[nIndex];
}

// Searches backwards only, so a base must sit at a lower index. For 41 (Item.bmp) the walk stops
// at 40; for 40 itself it returns -1.
int AliasBaseIndex(const SURFACEINFO* lpInfo, int nIndex) {
    for (int i = nIndex - 1; i >= 0; --i)
        if (!lpInfo[i].bAlias && std::strcmp(lpInfo[i].szFileName, lpInfo[nIndex].szFileName) == 0) return i;
    return -1;
}

bool DDLoadSurfaceTable(DDSURFACEDATA* lpTable, const SURFACEINFO* lpInfo, int nTableCount,
                        std::span<const int> lpIndexList) {
    // Aliases are tied to a base only when a texture device exists. Otherwise base stays null and
    // each entry is created on its own.
    const bool textures = DTCon() != nullptr;
    for (int index : lpIndexList) {
        if (index < 0 || index >= nTableCount) {
            // A bad index is reported and skipped rather than ending the list; a negative count is
            // reported as 0.
            ReportRangeFault(eRangeKind::Vector, index, size_t(std::max(nTableCount, 0)), sizeof(DDSURFACEDATA));
            continue;
        }
        const SURFACEINFO& info = lpInfo[index];
        DDSURFACEDATA& sd = lpTable[index];
        // Releasing first makes a reload of an already loaded entry start from nothing.
        DDReleaseSurface(&sd);
        DDSURFACEDATA* base = nullptr;
        if (textures && info.bAlias) {
            const int baseIndex = AliasBaseIndex(lpInfo, index);
            if (baseIndex >= 0) base = &lpTable[baseIndex];
        }
        // Entries named kNoSurfaceFile skip this branch and are made empty below.
        if (std::strcmp(info.szFileName, kNoSurfaceFile) != 0) {
            const int result = DDCreateSurfaceFromFile(&sd, info.szFileName, info.bTransmit, DDParams().nBpp,
                                                       info.nDDMemoryType, info.nD3DMemoryType, base, info.bPalIndex,
                                                       info.nMirrorWidth, info.nMirrorHeight);
            if (result == SURFACE_OK) continue;
            // The failed record is released before the optional check, so an optional entry is
            // left empty rather than half made.
            DDReleaseSurface(&sd);
            if (info.bOptional) continue;
            // A required entry reports the result code and shows the message. It then stops,
            // leaving later entries of the list unprocessed.
            CheckSurfaceResult(result);
            ErrorBoxF("%s の読み込みに失敗！", SjisForDisplay(info.szFileName).c_str());
            return false;
        }
        if (!DDCreateSurface(&sd, info.nWidth, info.nHeight, info.bTransmit, info.nDDMemoryType, info.nD3DMemoryType,
                             base)) {
            ErrorBox("メモリが不足しています！");
            return false;
        }
    }
    return true;
}
