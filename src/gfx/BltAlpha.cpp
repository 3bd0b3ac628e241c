/*
 * Translucent copies. DDBltAlpha resolves both surfaces, then either draws a modulated textured
 * quad or averages source and destination pixel by pixel in AveragePixels. At depth 8 the mixture
 * comes from the table that DDSetMixingTable stores and DDMixingTable exposes. Without a full
 * table, nothing is drawn at that depth.
 */
#include "gfx/BltAlpha.h"

#include <algorithm>
#include <vector>

#include "gfx/Blit.h"
#include "gfx/EffectPixels.h"
#include "gfx/RenderDevice.h"
#include "gfx/SourceSnapshot.h"
#include "gfx/SurfaceLock.h"
#include "gfx/TexturedCopy.h"
#include "gfx/TexturedDraw.h"

namespace {

// One table is shared by every caller. It stays empty until a table of at least 65536 entries is
// set.
std::vector<uint8_t>& MixingTable() {
    static std::vector<uint8_t> table;
    return table;
}

// Whether a source pixel is left out of a transparent copy.
bool IsTransparentPixel(const DDSURFACEDATA& src, const cSurfacePixels& part, uint32_t pixel) {
    // Plain surfaces use their colour key. Texture surfaces count alpha 0 as transparent, but only
    // when the format has an alpha channel.
    if (src.lpDDS) return src.lpDDS->bColorKey && pixel == src.lpDDS->dwColorKey;
    if (src.lpDT) return part.format.nAMax > 0 && SplitPixel(part.format, pixel).a == 0;
    return false;
}

void AveragePixels(DDSURFACEDATA& dstSD, cSurfacePixels& dst, int x, int y, int w, int h, const DDSURFACEDATA& srcSD,
                   const cSurfacePixels& src, int sx, int sy, bool bTransparent) {
    if (dst.pixels.BytesPerPixel() != src.pixels.BytesPerPixel()) return;
    int shiftX = 0, shiftY = 0;
    if (!ClipRect(sx, sy, w, h, src.pixels.Width(), src.pixels.Height(), shiftX, shiftY)) return;
    x += shiftX;
    y += shiftY;
    if (!ClipRect(x, y, w, h, dst.pixels.Width(), dst.pixels.Height(), shiftX, shiftY)) return;
    sx += shiftX;
    sy += shiftY;
    const std::vector<uint8_t>& mix = MixingTable();
    const bool indexed = dst.pixels.BytesPerPixel() == 1;
    if (indexed && mix.size() < 65536) return;  // no colour set loaded: nothing to mix with
    // A texture destination with alpha gets full alpha written; any other keeps the alpha it had.
    const bool opaqueAlpha = dstSD.lpDT && dst.format.nAMax > 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const uint32_t s = src.pixels.Get(sx + i, sy + j);
            if (indexed) {
                // In indexed mode, source index 0 is the transparent one.
                if (bTransparent && s == 0) continue;
                const uint32_t d = dst.pixels.Get(x + i, y + j);
                // A destination index of 0 takes the source index as it is. Otherwise the table
                // decides: d 3, s 7 reads entry 3 x 256 + 7 = 775.
                dst.pixels.Set(x + i, y + j, d == 0 ? s : mix[d * 256 + s]);
                continue;
            }
            if (bTransparent && IsTransparentPixel(srcSD, src, s)) continue;
            const sChannels a = SplitPixel(src.format, s);
            const sChannels b = SplitPixel(dst.format, dst.pixels.Get(x + i, y + j));
            // Each source channel is first rescaled to the destination's range, then averaged with
            // truncation: a rescaled 200 over 101 gives 150.
            const uint32_t r = (RescaleChannel(a.r, src.format.nRMax, dst.format.nRMax) + b.r) / 2;
            const uint32_t g = (RescaleChannel(a.g, src.format.nGMax, dst.format.nGMax) + b.g) / 2;
            const uint32_t bl = (RescaleChannel(a.b, src.format.nBMax, dst.format.nBMax) + b.b) / 2;
            dst.pixels.Set(x + i, y + j, PackPixel(dst.format, r, g, bl, opaqueAlpha ? uint32_t(dst.format.nAMax) : b.a));
        }
}

}  // namespace

void DDSetMixingTable(std::span<const uint8_t> table) {
    // A shorter table clears the stored one. A longer one keeps only its first 65536 entries.
    if (table.size() < 65536)
        MixingTable().clear();
    else
        MixingTable().assign(table.begin(), table.begin() + 65536);
}

std::span<const uint8_t> DDMixingTable() { return MixingTable(); }

void DDBltAlpha(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int nSrcX,
                int nSrcY, bool bTransparent, int nAlpha) {
    if (!lpDst || !lpSrc || nWidth <= 0 || nHeight <= 0) return;
    DDSURFACEDATA* dst = DDResolveSurface(lpDst);
    DDSURFACEDATA* src = DDResolveSurface(lpSrc);
    if (!dst || !src) return;
    DTCON* con = DTCon();
    if (con && DDQuadPathApplies(dst, src)) {
        // The texture's alpha always counts: an opaque copy would first
        // clear what the translucent one is to cover.
        sCopyRequest request = MakeCopyRequest(*con, lpDst, x, y, nWidth, nHeight, lpSrc, nSrcX, nSrcY, nWidth, nHeight,
                                               BLT_TRANSPARENT);
        // The vertex alpha is 255 minus the clamped nAlpha, with white colour. For example, nAlpha
        // 64 gives 0xBFFFFFFF, and 300 clamps to alpha 0.
        request.dwVertexColor = uint32_t(255 - std::clamp(nAlpha, 0, 255)) << 24 | 0xFFFFFFu;
        // Modulation multiplies the texture's colour and alpha by the vertex colour, which gives
        // the quad its opacity.
        request.nColorOp = TOP_MODULATE;
        request.nAlphaOp = TOP_MODULATE;
        DrawTexturedCopy(*con, request);
        return;
    }
    cSurfacePixels* dstPart = dst->Pixels();
    cSurfacePixels* srcPart = src->Pixels();
    if (!dstPart || !srcPart || dstPart->pixels.Empty() || srcPart->pixels.Empty()) return;
    sSourceSnapshot snapshot;
    // As in DDBlt, the texels come from the snapshot, and a null result ends the copy.
    const cSurfacePixels* texels = snapshot.Take(*srcPart, *dstPart);
    if (!texels) return;
    // nAlpha has no effect on this path: the average is always half and half.
    AveragePixels(*dst, *dstPart, x, y, nWidth, nHeight, *src, *texels, nSrcX, nSrcY, bTransparent);
}
