/*
 * Holds the setup shared by pixel effects. The constructor locks the destination and then the
 * source, and resolves both to pixel buffers of equal pixel size. With bReadSource it passes the
 * source through m_Snapshot.Take, then picks the mode's transparency test. Ok stays false after
 * any failed step, and the destructor unlocks whatever was locked. The span helpers cut an area so
 * that every offset lies on both surfaces, and cByteChannels builds per-channel lookup tables.
 */
#include "gfx/EffectPixels.h"

#include <algorithm>

#include "core/Report.h"
#include "gfx/RenderDevice.h"
#include "gfx/SurfaceLock.h"
#include "gfx/Transmit.h"

bool DDQuadPathApplies(const DDSURFACEDATA* lpDst, const DDSURFACEDATA* lpSrc) {
    if (!DTCon() || !lpDst || !lpSrc || !lpDst->lpDT || !lpSrc->lpDT) return false;
    const bool target =
        lpDst->lpDT->bRenderTarget || lpDst == DDBackBufferSurface() || lpDst == DDVirBackBufferSurface();
    return target && lpSrc->lpDT->nD3DMemoryType != DTMEMORYTYPE_SYSTEM;
}

cEffectPixels::cEffectPixels(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, bool bReadSource) {
    if (!lpDst || !lpSrc) return;
    DDLOCKEDRECT lock;
    if (!DDLockSurface(lpDst, lock)) {
        // The texture mode's lock reports itself; the plain one is silent.
        if (!DTCon()) Report("Lock 失敗！");
        return;
    }
    // Each surface is recorded only after its lock succeeds, so the destructor unlocks exactly
    // what was locked, the source first.
    m_lpDst = lpDst;
    if (!DDLockSurface(lpSrc, lock)) {
        if (!DTCon()) Report("Lock 失敗！");
        return;
    }
    m_lpSrc = lpSrc;
    cSurfacePixels* dst = DDResolveSurface(lpDst)->Pixels();
    DDSURFACEDATA* srcSD = DDResolveSurface(lpSrc);
    const cSurfacePixels* src = srcSD->Pixels();
    // Surfaces of different pixel sizes leave Ok false, so the routines draw nothing.
    if (!dst || !src || dst->pixels.BytesPerPixel() != src->pixels.BytesPerPixel()) return;
    if (bReadSource) src = m_Snapshot.Take(*src, *dst);
    if (!src) return;
    m_pDst = dst;
    m_pSrc = src;
    m_bSameFormat = src->format == dst->format;
    if (DTCon()) {
        m_Transparent.bMasked = true;
        m_Transparent.dwMask = src->pixels.BytesPerPixel() == 2 ? 0xA000u : 0xFF000000u;
    } else {
        m_Transparent.dwKey =
            srcSD->lpDDS && srcSD->lpDDS->bColorKey ? srcSD->lpDDS->dwColorKey : DDTransmitPixel();
    }
}

cEffectPixels::~cEffectPixels() {
    if (m_lpSrc) DDUnlockSurface(m_lpSrc);
    if (m_lpDst) DDUnlockSurface(m_lpDst);
}

cByteChannels::cByteChannels(const DTPIXELFORMAT& format) : m_Format(format) {
    const int maxima[3] = {format.nRMax, format.nGMax, format.nBMax};
    for (int k = 0; k < 3; ++k) {
        const int max = std::clamp(maxima[k], 0, 255);
        // ToBytes only needs entries 0..max, because a channel masked with its maximum cannot
        // exceed it. Maxima are clamped to 255 so the values fit the 256-entry rows.
        for (int v = 0; v <= max; ++v) m_abyToByte[k][v] = uint8_t(ScaleToByte(uint32_t(v), max));
        for (int b = 0; b < 256; ++b) m_abyFromByte[k][b] = uint8_t(ScaleFromByte(uint32_t(b), max));
    }
    m_dwAlphaBits = uint32_t(format.nAMax) << format.nAShift;
    m_bRgb8 = format.nRShift == 16 && format.nRMax == 255 && format.nGShift == 8 && format.nGMax == 255 &&
              format.nBShift == 0 && format.nBMax == 255;
}

sSpan SourceSpan(int s, int len, int sLimit) {
    // Offsets below -s would read before the source start, and offsets from sLimit - s up would
    // read past its end. For example, s = -3, len = 10 and sLimit = 5 give [3, 8). The 64-bit
    // arithmetic keeps large starts from overflowing.
    const int64_t lo = std::max<int64_t>(0, -int64_t(s));
    const int64_t hi = std::min<int64_t>(len, int64_t(sLimit) - s);
    return hi > lo ? sSpan{int(lo), int(hi)} : sSpan{};
}

sSpan ClipSpan(int d, int s, int len, int dLimit, int sLimit) {
    const sSpan byDst = SourceSpan(d, len, dLimit), bySrc = SourceSpan(s, len, sLimit);
    // The destination range is cut the same way, treating d as its start, and the two ranges are
    // intersected.
    const sSpan both{std::max(byDst.lo, bySrc.lo), std::min(byDst.hi, bySrc.hi)};
    return both.Empty() ? sSpan{} : both;
}

bool cEffectPixels::ClipArea(int x, int y, int nWidth, int nHeight, int nSrcX, int nSrcY, sSpan& cols,
                             sSpan& rows) const {
    cols = ClipSpan(x, nSrcX, nWidth, m_pDst->pixels.Width(), m_pSrc->pixels.Width());
    rows = ClipSpan(y, nSrcY, nHeight, m_pDst->pixels.Height(), m_pSrc->pixels.Height());
    return !cols.Empty() && !rows.Empty();
}
