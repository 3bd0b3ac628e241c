#pragma once
// What the effect routines that read and write pixels share: both surfaces
// locked (a failed lock is reported once and the routine draws nothing),
// the transparent-pixel test of the mode, pixels carried from the source's
// format to the destination's, channels as bytes, and an area cut to both
// surfaces so that no pixel is read or written outside either.
#include <cstdint>

#include "gfx/PixelFormat.h"
#include "gfx/SourceSnapshot.h"
#include "gfx/Surface.h"

// Texture mode draws a textured quad instead of touching pixels when the
// destination is a render target and the source is not kept in system
// memory. Both surfaces as resolved.
bool DDQuadPathApplies(const DDSURFACEDATA* lpDst, const DDSURFACEDATA* lpSrc);

// A source pixel the routines leave out: texture mode at 16 bits when neither
// bit 15 nor bit 13 is set (mask 0xA000), at 32 bits when its alpha byte is
// 0; the plain-surface mode when it is the source's colour key (the
// transparent pixel value for a surface without one).
struct sTransparentTest {
    bool bMasked = false;
    uint32_t dwMask = 0;
    uint32_t dwKey = 0;
    bool operator()(uint32_t pixel) const { return bMasked ? (pixel & dwMask) == 0 : pixel == dwKey; }
};

// Offsets [lo, hi) of one axis of an area.
struct sSpan {
    int lo = 0, hi = 0;
    bool Empty() const { return hi <= lo; }
};
// The offsets of an area of len pixels, drawn at d from s, whose destination
// lies in 0..dLimit and whose source lies in 0..sLimit.
sSpan ClipSpan(int d, int s, int len, int dLimit, int sLimit);
// The offsets whose source lies in 0..sLimit.
sSpan SourceSpan(int s, int len, int sLimit);

class cEffectPixels {
public:
    // Locks both surfaces. bReadSource: the source's pixels are read while
    // the destination is written (a source that is the destination is then
    // read from a snapshot).
    cEffectPixels(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, bool bReadSource = true);
    ~cEffectPixels();
    cEffectPixels(const cEffectPixels&) = delete;
    cEffectPixels& operator=(const cEffectPixels&) = delete;

    bool Ok() const { return m_pDst && m_pSrc; }
    cSurfacePixels& Dst() { return *m_pDst; }
    const cSurfacePixels& Src() const { return *m_pSrc; }
    int BytesPerPixel() const { return m_pDst->pixels.BytesPerPixel(); }
    const sTransparentTest& Transparent() const { return m_Transparent; }
    // The offsets of an nWidth x nHeight area drawn at (x, y) from (nSrcX,
    // nSrcY) that lie on both surfaces; false when none do.
    bool ClipArea(int x, int y, int nWidth, int nHeight, int nSrcX, int nSrcY, sSpan& cols, sSpan& rows) const;
    // A source pixel in the destination's format.
    uint32_t Convert(uint32_t pixel) const {
        return m_bSameFormat ? pixel : ConvertPixel(m_pSrc->format, m_pDst->format, pixel);
    }

private:
    DDSURFACEDATA* m_lpDst = nullptr;
    DDSURFACEDATA* m_lpSrc = nullptr;
    cSurfacePixels* m_pDst = nullptr;
    const cSurfacePixels* m_pSrc = nullptr;
    sSourceSnapshot m_Snapshot;
    sTransparentTest m_Transparent;
    bool m_bSameFormat = true;
};

// The channels of a format as bytes (0..255) and back, by table: averages
// and mixtures are taken on the byte scale at every depth.
class cByteChannels {
public:
    explicit cByteChannels(const DTPIXELFORMAT& format);
    void ToBytes(uint32_t pixel, uint32_t& r, uint32_t& g, uint32_t& b) const {
        r = m_abyToByte[0][(pixel >> m_Format.nRShift) & uint32_t(m_Format.nRMax)];
        g = m_abyToByte[1][(pixel >> m_Format.nGShift) & uint32_t(m_Format.nGMax)];
        b = m_abyToByte[2][(pixel >> m_Format.nBShift) & uint32_t(m_Format.nBMax)];
    }
    // Red, green and blue are the bytes at bits 16, 8 and 0.
    bool IsRgb8() const { return m_bRgb8; }
    // An opaque pixel (full alpha where the format has it).
    uint32_t FromBytes(uint32_t r, uint32_t g, uint32_t b) const {
        return (uint32_t(m_abyFromByte[0][r]) << m_Format.nRShift) | (uint32_t(m_abyFromByte[1][g]) << m_Format.nGShift) |
               (uint32_t(m_abyFromByte[2][b]) << m_Format.nBShift) | m_dwAlphaBits;
    }

private:
    DTPIXELFORMAT m_Format;
    uint8_t m_abyToByte[3][256] = {};
    uint8_t m_abyFromByte[3][256] = {};
    uint32_t m_dwAlphaBits = 0;
    bool m_bRgb8 = false;
};

// Each pixel of an area drawn at (x, y) from (nSrcX, nSrcY), of the
// offsets cols x rows (cut to both surfaces), written as f(source pixel);
// transparent source pixels are left out with bTransparent.
template <class T, class F>
void MapPixels(cEffectPixels& px, int x, int y, int nSrcX, int nSrcY, const sSpan& cols, const sSpan& rows,
               bool bTransparent, const F& f) {
    const sTransparentTest& transparent = px.Transparent();
    for (int j = rows.lo; j < rows.hi; ++j) {
        const T* s = px.Src().pixels.Row<T>(nSrcY + j) + nSrcX;
        T* d = px.Dst().pixels.Row<T>(y + j) + x;
        for (int i = cols.lo; i < cols.hi; ++i)
            if (!(bTransparent && transparent(s[i]))) d[i] = static_cast<T>(f(uint32_t(s[i])));
    }
}

// Runs f.template operator()<T>() with T the pixel type of that size.
template <class F>
void ForPixelType(int bytesPerPixel, F&& f) {
    switch (bytesPerPixel) {
    case 1: f.template operator()<uint8_t>(); break;
    case 2: f.template operator()<uint16_t>(); break;
    default: f.template operator()<uint32_t>(); break;
    }
}
