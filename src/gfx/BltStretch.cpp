// Scaled and mirrored copies. Texture mode draws a scaled quad (the device
// clips it, texture coordinates follow the source rectangle); the
// plain-surface mode clips both rectangles first, as a blitter must.
#include <vector>

#include "gfx/Blit.h"
#include "gfx/SourceSnapshot.h"
#include "gfx/TexturedCopy.h"

namespace {

// One axis of a scaled copy: source span [s, s + sLen) to destination span
// [d, d + dLen); bMirror reads the source backwards.
struct sAxis {
    int s, sLen, d, dLen;
    bool bMirror;
};

// Cuts the span [pos, pos + len) to 0..limit and its paired span by the
// same fraction (truncating); a mirrored pair cuts the opposite end. False
// when nothing is left of either.
bool CutInProportion(int& pos, int& len, int limit, int& pairPos, int& pairLen, bool bMirror) {
    const int cutLow = pos < 0 ? -pos : 0;
    const int cutHigh = pos + len > limit ? pos + len - limit : 0;
    if (len - cutLow - cutHigh <= 0) return false;
    const int64_t len0 = len, pairLen0 = pairLen;
    const int pairLow = int((bMirror ? cutHigh : cutLow) * pairLen0 / len0);
    const int pairHigh = int((bMirror ? cutLow : cutHigh) * pairLen0 / len0);
    pos += cutLow;
    len -= cutLow + cutHigh;
    pairPos += pairLow;
    pairLen -= pairLow + pairHigh;
    return pairLen > 0;
}

// The source is cut to its surface with the destination scaled by the kept
// fraction; then the destination is cut to its surface and the source in
// proportion.
bool ClipAxis(sAxis& a, int sLimit, int dLimit) {
    return CutInProportion(a.s, a.sLen, sLimit, a.d, a.dLen, a.bMirror) &&
           CutInProportion(a.d, a.dLen, dLimit, a.s, a.sLen, a.bMirror);
}

// The source index under the centre of each destination position along an
// axis (the texture mode samples the same way, so both draw alike).
std::vector<int> AxisMap(const sAxis& a) {
    std::vector<int> map(static_cast<size_t>(a.dLen));
    for (int i = 0; i < a.dLen; ++i) {
        const int k = int((2 * int64_t(i) + 1) * a.sLen / (2 * int64_t(a.dLen)));
        map[size_t(i)] = a.s + (a.bMirror ? a.sLen - 1 - k : k);
    }
    return map;
}

template <class T>
void StretchRows(cSurfacePixels& dst, const cSurfacePixels& src, const sAxis& ax, const sAxis& ay, bool keyed,
                 uint32_t key) {
    const std::vector<int> columns = AxisMap(ax), rows = AxisMap(ay);
    for (int j = 0; j < ay.dLen; ++j) {
        T* d = dst.pixels.Row<T>(ay.d + j) + ax.d;
        const T* s = src.pixels.Row<T>(rows[size_t(j)]);
        for (int i = 0; i < ax.dLen; ++i) {
            const T v = s[columns[size_t(i)]];
            if (!keyed || v != static_cast<T>(key)) d[i] = v;
        }
    }
}

void SurfaceStretch(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                    int sh, int mode) {
    if (!lpDst->lpDDS || !lpSrc->lpDDS) return;
    cSurfacePixels& dst = *lpDst->lpDDS;
    const DDRAWSURFACE& srcPart = *lpSrc->lpDDS;
    if (dst.pixels.Empty() || srcPart.pixels.Empty() || dst.pixels.BytesPerPixel() != srcPart.pixels.BytesPerPixel())
        return;
    sAxis ax{sw < 0 ? sx + sw : sx, sw < 0 ? -sw : sw, x, w, sw < 0};
    sAxis ay{sh < 0 ? sy + sh : sy, sh < 0 ? -sh : sh, y, h, sh < 0};
    if (!ClipAxis(ax, srcPart.pixels.Width(), dst.pixels.Width())) return;
    if (!ClipAxis(ay, srcPart.pixels.Height(), dst.pixels.Height())) return;
    const bool keyed = mode == BLT_TRANSPARENT && srcPart.bColorKey;
    sSourceSnapshot snapshot;
    const cSurfacePixels* src = snapshot.Take(srcPart, dst);
    if (!src) return;
    switch (dst.pixels.BytesPerPixel()) {
    case 1: StretchRows<uint8_t>(dst, *src, ax, ay, keyed, srcPart.dwColorKey); break;
    case 2: StretchRows<uint16_t>(dst, *src, ax, ay, keyed, srcPart.dwColorKey); break;
    default: StretchRows<uint32_t>(dst, *src, ax, ay, keyed, srcPart.dwColorKey); break;
    }
}

}  // namespace

void DDBltStretch(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int nSrcX,
                  int nSrcY, int nSrcWidth, int nSrcHeight, int nMode) {
    if (!lpDst || !lpSrc || nWidth <= 0 || nHeight <= 0 || nSrcWidth == 0 || nSrcHeight == 0) return;
    if (DTCON* con = DTCon())
        SubmitTexturedCopy(*con, MakeCopyRequest(*con, lpDst, x, y, nWidth, nHeight, lpSrc, nSrcX, nSrcY, nSrcWidth,
                                                 nSrcHeight, nMode));
    else
        SurfaceStretch(lpDst, x, y, nWidth, nHeight, lpSrc, nSrcX, nSrcY, nSrcWidth, nSrcHeight, nMode);
}
