/*
 * Applies the colour change by one of three routes. A device context whose quad path applies gets
 * a single textured quad. Depth 8 gets a per-index lookup, and 16 and 32 bits get per-channel byte
 * tables. Every table covers all 256 byte values and is built before any pixel is touched, so the
 * per-pixel work in MapPixels is only lookups. The channel tables take texture mode exactly when a
 * device context exists.
 */
#include "gfx/BltMix.h"

#include <algorithm>
#include <array>
#include <span>

#include "gfx/Blit.h"
#include "gfx/BltAlpha.h"
#include "gfx/EffectPixels.h"
#include "gfx/Palette.h"
#include "gfx/RenderDevice.h"
#include "gfx/SurfaceLock.h"
#include "gfx/TexturedCopy.h"

namespace {

using cByteTable = std::array<uint8_t, 256>;

// More repeats change nothing: (c + colour) div 2 settles within eight.
constexpr int kMaxRepeats = 16;

// What becomes of one channel's byte, for a colour byte.
cByteTable ChannelTable(uint32_t colour, int nStrength, bool bTexture) {
    cByteTable table{};
    for (uint32_t s = 0; s < 256; ++s) {
        uint32_t v = s;
        if (!bTexture) {
            // Repeats are capped at kMaxRepeats. For s = 0 and colour 255 the value runs 127, 191,
            // 223, 239, 247, 251, 253, 254 and then stays at 254, so a larger strength builds the
            // same table.
            for (int k = 0; k < std::min(nStrength, kMaxRepeats); ++k) v = (v + colour) / 2;
        } else if (nStrength == 1) {
            v = (s + colour) / 2;
        } else {
            const int weights[3] = {64, 32, 16};
            // Strengths outside 2 to 4 give k = 0, so v becomes the colour. For strength 2, s =
            // 255 and colour 0, v = trunc(255 x 64 / 255) = 64.
            const double k = nStrength >= 2 && nStrength <= 4 ? weights[nStrength - 2] / 255.0 : 0.0;
            v = uint32_t(s * k + colour * (1.0 - k));
        }
        table[s] = uint8_t(std::min(v, 255u));
    }
    return table;
}

// Depth 8: what becomes of each index.
cByteTable IndexTable(uint32_t nColor, int nStrength) {
    cByteTable table{};
    const std::span<const uint8_t> mix = DDMixingTable();
    for (uint32_t s = 0; s < 256; ++s) {
        uint32_t v = s;
        // A mixing table smaller than 256 x 256 entries leaves every index as it is. Otherwise
        // each repeat looks up the row of the current index at column nColor.
        if (mix.size() >= 65536)
            for (int k = 0; k < std::min(nStrength, kMaxRepeats); ++k) v = mix[v * 256 + nColor];
        table[s] = uint8_t(v);
    }
    return table;
}

// The quad: texture and colour blended by the texture factor's alpha.
void DrawMixQuad(DTCON& con, DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy,
                 uint32_t colourArgb, int nStrength) {
    const uint32_t weights[4] = {128, 80, 48, 16};
    // Strengths outside 1 to 4 give factor 0, so the quad shows only the colour.
    const uint32_t k = nStrength >= 1 && nStrength <= 4 ? weights[nStrength - 1] : 0u;
    // The quad always copies in transparent mode, so bTransparent plays no part on this path.
    sCopyRequest request = MakeCopyRequest(con, lpDst, x, y, w, h, lpSrc, sx, sy, w, h, BLT_TRANSPARENT);
    // The vertex colour is forced opaque. With the alpha operation selecting its first argument,
    // the texture's alpha is what gets kept.
    request.dwVertexColor = 0xFF000000u | (colourArgb & 0xFFFFFFu);
    request.nColorOp = TOP_BLENDFACTORALPHA;
    request.nAlphaOp = TOP_SELECTARG1;
    // Only the alpha byte of the texture factor carries the weight that the blend operation reads.
    request.dwTextureFactor = k << 24;
    DrawTexturedCopy(con, request);
}

}  // namespace

void DDBltMix(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int nSrcX,
              int nSrcY, bool bTransparent, int nColor, int nStrength) {
    if (!lpDst || !lpSrc || nWidth <= 0 || nHeight <= 0) return;
    // A number outside the palette is reported and taken as 0.
    const uint32_t colour = PalNumToRGB(uint32_t(nColor));
    DTCON* con = DTCon();
    if (con && DDQuadPathApplies(DDResolveSurface(lpDst), DDResolveSurface(lpSrc))) {
        DrawMixQuad(*con, lpDst, x, y, nWidth, nHeight, lpSrc, nSrcX, nSrcY, colour, nStrength);
        return;
    }
    cEffectPixels px(lpDst, lpSrc);
    sSpan cols, rows;
    // ClipArea narrows cols and rows to the part lying on both surfaces, and nothing is drawn when
    // that part is empty.
    if (!px.Ok() || !px.ClipArea(x, y, nWidth, nHeight, nSrcX, nSrcY, cols, rows)) return;
    if (px.BytesPerPixel() == 1) {
        const cByteTable table = IndexTable(colour, nStrength);
        MapPixels<uint8_t>(px, x, y, nSrcX, nSrcY, cols, rows, bTransparent,
                           [&](uint32_t p) { return uint32_t(table[p]); });
        return;
    }
    // The colour's bytes: an ARGB value in texture mode, a screen pixel
    // (at 16 bits of channel values, scaled up) in the plain-surface mode.
    const uint32_t argb = con ? colour : PixelToArgb(DDScreenFormat(), colour);
    const cByteTable red = ChannelTable((argb >> 16) & 0xFF, nStrength, con != nullptr);
    const cByteTable green = ChannelTable((argb >> 8) & 0xFF, nStrength, con != nullptr);
    const cByteTable blue = ChannelTable(argb & 0xFF, nStrength, con != nullptr);
    // The two formats may differ: bytes are unpacked with the source layout and packed with the
    // destination layout.
    const cByteChannels srcBytes(px.Src().format), dstBytes(px.Dst().format);
    ForPixelType(px.BytesPerPixel(), [&]<class T>() {
        MapPixels<T>(px, x, y, nSrcX, nSrcY, cols, rows, bTransparent, [&](uint32_t p) {
            uint32_t r, g, b;
            srcBytes.ToBytes(p, r, g, b);
            return dstBytes.FromBytes(red[r], green[g], blue[b]);
        });
    });
}
