/*
 * Turns the palette image into 256 entries, keeps the palette-number table and the 8-bit screen
 * palette in the shared device state, and converts palette numbers into fill values for whichever
 * back end runs. DDLoadPaletteFromFile fills the caller's array; once start-up copies it in with
 * DDSetPaletteNumbers, PalNumToRGB, DDFillPal and BuildPalIndexMap all read that table. In
 * Direct3D mode the values are ARGB with number 0 transparent; in DirectDraw mode they are screen
 * pixel values, the number itself at depth 8.
 */
#include "gfx/Palette.h"

#include <algorithm>
#include <unordered_map>

#include "core/Report.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/TexturedDraw.h"

namespace {

// The palette image's rows 8..23, columns 0..15 hold entries 0..255.
constexpr int kFirstPaletteRow = 8;

// Entries read from the pixels of the palette image as a surface of the
// screen's depth would hold them.
bool ReadEntriesFromPixels(cPaletteEntries& palette, const cBmpImage& image) {
    sGraphicsDevice& device = GfxDevice();
    const DTCON* con = DTCon();
    const int bpp = device.params.nBpp;
    bool clipped = false;
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            const int x = column, y = kFirstPaletteRow + row;
            // Cells outside a small image are skipped, so those entries keep whatever the caller's
            // array held, such as colours already taken from the colour table.
            if (x >= image.nWidth || y >= image.nHeight) {
                clipped = true;
                continue;
            }
            const uint32_t rgb = image.pixels[size_t(y) * size_t(image.nWidth) + size_t(x)] & 0xFFFFFFu;
            PALETTEENTRY& entry = palette[size_t(16 * row + column)];
            if (con) {
                // As a texture: the loader's colour key makes a texel
                // transparent, and a transparent texel leaves its entry alone.
                const RGBTRIPLE& key = bpp == 16 ? con->rgbLoaderKey : con->rgbTransmit;
                // The key is compared with the pixel's 24-bit RGB: a 16-bit screen compares with
                // the loader's key, other depths with the transparent colour.
                if (rgb == ((uint32_t(key.rgbtRed) << 16) | (uint32_t(key.rgbtGreen) << 8) | key.rgbtBlue)) continue;
                // The round trip through the texture format quantises the colour as a texel of
                // that format would hold it, with full alpha.
                const uint32_t argb = PixelToArgb(con->pfTexture, ArgbToPixel(con->pfTexture, 0xFF000000u | rgb));
                entry = {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
            } else {
                const DTPIXELFORMAT& f = device.pfScreen;
                const uint32_t pixel = ArgbToPixel(f, rgb);
                const sChannels c = SplitPixel(f, pixel);
                // At 16 bits the entries keep channel values, not bytes.
                entry = {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(bpp == 16 ? 0 : pixel >> 24)};
            }
        }
    }
    if (clipped)
        Report("DDLoadPaletteFromFile : the palette image (%d,%d) is smaller than 16 x 24; missing entries kept",
               image.nWidth, image.nHeight);
    return true;
}

uint8_t SystemEntryFlags(int index) { return (index <= 9 || index >= 246) ? 2 : 1; }

}  // namespace

bool DDLoadPaletteFromFile(cPaletteEntries& lpPalette, std::string_view szFileName) {
    if (!DDIsRunning()) return false;
    cBmpImage image;
    if (!LoadBmpFile(szFileName, image)) return false;
    const DTCON* con = DTCon();
    const int bpp = GfxDevice().params.nBpp;
    // Colour tables longer than 256 are cut; a shorter one leaves the remaining entries as they
    // were.
    const size_t tableSize = std::min<size_t>(image.colorTable.size(), 256);
    // Only DirectDraw at depth 8 uses the colour table alone, so it requires an indexed image, and
    // that table also becomes the screen palette.
    if (!con && bpp == 8) {
        if (!image.HasColorTable()) {
            Report("DDLoadPaletteFromFile Err : an 8-bit screen needs an 8-bit palette image");
            return false;
        }
        for (size_t i = 0; i < tableSize; ++i) {
            const uint32_t c = image.colorTable[i];
            lpPalette[i] = {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), SystemEntryFlags(int(i))};
        }
        DDSetScreenPalette(lpPalette);
        return true;
    }
    // In texture mode an indexed image first fills entries from its table with flags 255; at 16 or
    // 32 bits the pixel rows then overwrite them.
    if (con && image.HasColorTable()) {
        for (size_t i = 0; i < tableSize; ++i) {
            const uint32_t c = image.colorTable[i];
            lpPalette[i] = {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255};
        }
    }
    // At depth 24 the pixels are not read: entries come only from a colour table in texture mode,
    // otherwise lpPalette is returned as it was.
    if (bpp == 24) return true;
    return ReadEntriesFromPixels(lpPalette, image);
}

uint8_t NearestPaletteIndex(const cPaletteEntries& palette, uint32_t rgb) {
    int best = 0;
    long bestDistance = -1;
    // The search stops on an exact match; ties keep the lower index, as only a strictly smaller
    // distance replaces the best. Distances stay at most 3 x 255^2 = 195075.
    for (int i = 0; i < 256 && bestDistance != 0; ++i) {
        const long dr = long((rgb >> 16) & 0xFF) - palette[size_t(i)].peRed;
        const long dg = long((rgb >> 8) & 0xFF) - palette[size_t(i)].peGreen;
        const long db = long(rgb & 0xFF) - palette[size_t(i)].peBlue;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return uint8_t(best);
}

cPaletteEntries BlendPalette(const cPaletteEntries& palette, uint8_t bRed, uint8_t bGreen, uint8_t bBlue, int nFactor) {
    const uint32_t a = uint32_t(std::clamp(nFactor, 0, 256));
    // For example nFactor 192, colour 0 and entry 200 give (0 x 64 + 200 x 192) >> 8 = 150.
    auto blend = [a](uint8_t colour, uint8_t entry) { return uint8_t((colour * (256u - a) + entry * a) >> 8); };
    cPaletteEntries blended = palette;
    for (PALETTEENTRY& e : blended) {
        e.peRed = blend(bRed, e.peRed);
        e.peGreen = blend(bGreen, e.peGreen);
        e.peBlue = blend(bBlue, e.peBlue);
    }
    return blended;
}

void DDSetPaletteNumbers(const cPaletteEntries& entries) { GfxDevice().aPalette = entries; }
const cPaletteEntries& DDPaletteNumbers() { return GfxDevice().aPalette; }

void DDSetScreenPalette(std::span<const PALETTEENTRY> entries, int nFirst) {
    cPaletteEntries& screen = GfxDevice().aScreenPalette;
    // Entries past index 255 after the offset are dropped, so 32 entries at nFirst 240 write only
    // 240..255.
    for (size_t i = 0; i < entries.size() && nFirst + i < screen.size(); ++i) {
        if (nFirst + int(i) >= 0) screen[size_t(nFirst) + i] = entries[i];
    }
}
const cPaletteEntries& DDScreenPalette() { return GfxDevice().aScreenPalette; }

uint32_t PalNumToRGB(uint32_t dwPalNum) {
    if (dwPalNum > 255) {
        Report("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = %u", dwPalNum);
        dwPalNum = 0;
    }
    const sGraphicsDevice& device = GfxDevice();
    const PALETTEENTRY& e = device.aPalette[dwPalNum];
    const uint32_t rgb = (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
    // Direct3D gives number 0 the all-zero ARGB value, so its fills are transparent; DirectDraw at
    // depth 8 fills with the number itself as the pixel.
    if (DTCon()) return dwPalNum == 0 ? 0u : 0xFF000000u | rgb;
    switch (device.params.nBpp) {
    case 8: return dwPalNum;
    case 16: return DDPalToRGB16(e);
    default: return rgb;
    }
}

uint32_t DDPalToRGB16(const PALETTEENTRY& entry) {
    if (DTCon()) {
        Report("DDPalToRGB16はDirect3Dでは未対応");
        return 0;
    }
    return PackPixel(GfxDevice().pfScreen, entry.peRed, entry.peGreen, entry.peBlue, 0);
}

void DDFillPal(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, uint32_t dwPalNum) {
    if (!lpSD) return;
    DDSURFACEDATA* target = DDRedirectTarget(lpSD);
    if (target->lpBase) target = target->lpBase;
    cSurfacePixels* part = target->Pixels();
    if (!part) return;
    const uint32_t colour = PalNumToRGB(dwPalNum);
    // Texture mode fills with an ARGB value (the device's Clear); the plain
    // surfaces take the pixel value as it is.
    ClearPixels(*part, x, y, nWidth, nHeight, DTCon() ? ArgbToPixel(part->format, colour) : colour);
}

void DDClearPal(DDSURFACEDATA* lpSD, uint32_t dwPalNum) {
    if (!lpSD) return;
    DDFillPal(lpSD, 0, 0, cPixelBuffer::kMaxSide, cPixelBuffer::kMaxSide, dwPalNum);
}

void BuildPalIndexMap(DDSURFACEDATA& sd) {
    cSurfacePixels* part = sd.Pixels();
    if (!part || part->nBpp == 8) return;
    const cPaletteEntries& palette = GfxDevice().aPalette;
    const bool textures = DTCon() != nullptr;
    // In a transparent texture, pixel 0 maps straight to index 0 without a palette search.
    const bool transparentZero = textures && sd.lpDT && sd.lpDT->bTransmit;
    auto matches = [&](const PALETTEENTRY& e, uint32_t pixel) {
        // DirectDraw at 16 bits compares packed pixels; otherwise the RGB channels are compared,
        // 16-bit texels widened to ARGB first. Equal-coloured entries resolve to the first.
        if (part->nBpp == 16 && !textures) return DDPalToRGB16(e) == pixel;
        const uint32_t argb = part->nBpp == 16 ? PixelToArgb(part->format, pixel) : pixel;
        return ((argb >> 16) & 0xFF) == e.peRed && ((argb >> 8) & 0xFF) == e.peGreen && (argb & 0xFF) == e.peBlue;
    };
    // known caches the index of each distinct pixel value, so the 256-entry search runs once per
    // colour, not once per pixel.
    std::unordered_map<uint32_t, uint8_t> known;
    auto indexOf = [&](uint32_t pixel) -> uint8_t {
        if (auto it = known.find(pixel); it != known.end()) return it->second;
        uint8_t index = 0;  // a colour in no entry
        if (!(transparentZero && pixel == 0)) {
            for (int i = 0; i < 256; ++i)
                if (matches(palette[size_t(i)], pixel)) {
                    index = uint8_t(i);
                    break;
                }
        }
        known.emplace(pixel, index);
        return index;
    };
    const cPixelBuffer& pixels = part->pixels;
    // The map has one byte per pitch column so it is indexed like the pixel rows; bytes past the
    // width stay 0.
    part->lpPalIndex.assign(size_t(pixels.Pitch()) * size_t(pixels.Height()), 0);
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            part->lpPalIndex[size_t(y) * size_t(pixels.Pitch()) + size_t(x)] = indexOf(pixels.Get(x, y));
}
