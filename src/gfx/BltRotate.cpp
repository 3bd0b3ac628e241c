#include "gfx/BltRotate.h"

#include <algorithm>
#include <cmath>

#include "gfx/Blit.h"
#include "gfx/EffectPixels.h"
#include "gfx/RenderDevice.h"
#include "gfx/SourceSnapshot.h"
#include "gfx/SurfaceLock.h"
#include "gfx/TexturedCopy.h"
#include "gfx/TexturedDraw.h"

namespace {

// The destination is scanned in strips of this many columns, so that the
// source pixels a strip reads stay in the cache.
constexpr int kStrip = 64;

// A pixel row or column index kept inside [lo, hi] before it becomes an int.
int ClampIndex(double v, int lo, int hi) { return int(std::clamp(v, double(lo), double(hi))); }

struct sRotation {
    int X, Y, W, H, cx, cy, nAngle;
};

// Texture mode's quad, rasterised on the CPU: a destination pixel is drawn
// when its centre falls inside the turned rectangle; the rectangle point
// under it picks the texel. The texels of each run of covered pixels in a
// row are gathered and drawn through the texture stage as a one-row quad.
class cRotatedQuad {
public:
    cRotatedQuad(const sRotation& r, const sSourceRect& rect) : m_R(r), m_Rect(rect) {
        const double a = r.nAngle * kRotateRadiansPerDegree;
        m_dCos = std::cos(a);
        m_dSin = std::sin(a);
        // Where the rotation centre lands, half a pixel up and left as the
        // corners are placed.
        m_dOriginX = double(r.X) + (double(r.cx) - r.W / 2) - 0.5;
        m_dOriginY = double(r.Y) + (double(r.cy) - r.H / 2) - 0.5;
    }

    void Draw(cSurfacePixels& dst, const cSurfacePixels& src, const sTextureState& state) {
        double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
        for (const int kx : {0, m_R.W})
            for (const int ky : {0, m_R.H}) {
                const double u = double(kx) - m_R.cx, v = double(ky) - m_R.cy;
                const double x = m_dOriginX + u * m_dCos - v * m_dSin, y = m_dOriginY + u * m_dSin + v * m_dCos;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        const int w = dst.pixels.Width(), h = dst.pixels.Height();
        const int x0 = ClampIndex(std::ceil(minX), 0, w), x1 = ClampIndex(std::floor(maxX), -1, w - 1);
        const int y0 = ClampIndex(std::ceil(minY), 0, h), y1 = ClampIndex(std::floor(maxY), -1, h - 1);
        if (x0 > x1 || y0 > y1) return;
        m_Run.format = src.format;
        m_Run.nBpp = src.nBpp;
        if (!m_Run.pixels.Create(std::min(x1 - x0 + 1, kStrip), 1, src.pixels.BytesPerPixel())) return;
        ForPixelType(src.pixels.BytesPerPixel(), [&]<class T>() {
            for (int s0 = x0; s0 <= x1; s0 += kStrip)
                for (int py = y0; py <= y1; ++py) DrawRow<T>(dst, src, state, py, s0, std::min(x1, s0 + kStrip - 1));
        });
    }

private:
    template <class T>
    void DrawRow(cSurfacePixels& dst, const cSurfacePixels& src, const sTextureState& state, int py, int x0, int x1) {
        const double dy = py - m_dOriginY;
        T* run = m_Run.pixels.Row<T>(0);
        int start = 0, n = 0;
        for (int px = x0; px <= x1; ++px) {
            const double dx = px - m_dOriginX;
            const double kx = m_R.cx + dx * m_dCos + dy * m_dSin, ky = m_R.cy - dx * m_dSin + dy * m_dCos;
            bool inside = kx >= 0 && kx < m_R.W && ky >= 0 && ky < m_R.H;
            int64_t u = 0, v = 0;
            if (inside) {
                // A mirrored rectangle (negative size) reads backwards from its far edge.
                u = m_Rect.nWidth < 0 ? int64_t(m_Rect.x) - 1 - int64_t(kx) : int64_t(m_Rect.x) + int64_t(kx);
                v = m_Rect.nHeight < 0 ? int64_t(m_Rect.y) - 1 - int64_t(ky) : int64_t(m_Rect.y) + int64_t(ky);
                inside = u >= 0 && u < src.pixels.Width() && v >= 0 && v < src.pixels.Height();
            }
            if (inside) {
                if (n == 0) start = px;
                run[n++] = src.pixels.Row<T>(int(v))[u];
            } else if (n > 0) {
                DrawTexturedRect(dst, start, py, n, 1, m_Run, sTexelWalk{}, state);
                n = 0;
            }
        }
        if (n > 0) DrawTexturedRect(dst, start, py, n, 1, m_Run, sTexelWalk{}, state);
    }

    sRotation m_R;
    sSourceRect m_Rect;
    double m_dCos = 1, m_dSin = 0, m_dOriginX = 0, m_dOriginY = 0;
    cSurfacePixels m_Run;
};

void DrawQuad(DTCON& con, DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, const sRotation& r, int nSrcX, int nSrcY) {
    sTexturedEnds ends;
    if (!ResolveTexturedEnds(lpDst, lpSrc, {nSrcX, nSrcY, r.W, r.H}, ends)) return;
    sSourceSnapshot snapshot;
    const cSurfacePixels* texels = snapshot.Take(*ends.lpSrc->lpDT, *ends.lpDst->lpDT);
    if (!texels) return;
    const sTextureState state{con.dwVertexColor, con.nColorOp, con.nAlphaOp, con.dwTextureFactor};
    cRotatedQuad(r, ends.rect).Draw(*ends.lpDst->lpDT, *texels, state);
}

// The pixel path: every destination pixel of the turned rectangle's
// bounding box (widened by 2) mapped back by -angle in 1/1024 steps.
void DrawPixels(cEffectPixels& px, const sRotation& r, int nSrcX, int nSrcY, bool bTransparent) {
    const double a = r.nAngle * kRotateRadiansPerDegree;
    const auto S = int64_t(std::sin(a) * 1024), C = int64_t(std::cos(a) * 1024);
    const int64_t originX = int64_t(r.X) + r.cx - r.W / 2, originY = int64_t(r.Y) + r.cy - r.H / 2;
    int64_t minX = INT64_MAX, maxX = INT64_MIN, minY = INT64_MAX, maxY = INT64_MIN;
    for (const int64_t u : {int64_t(-r.cx), int64_t(r.W) - r.cx})
        for (const int64_t v : {int64_t(-r.cy), int64_t(r.H) - r.cy}) {
            const int64_t x = (u * C - v * S) >> 10, y = (u * S + v * C) >> 10;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    cSurfacePixels& dst = px.Dst();
    const cSurfacePixels& src = px.Src();
    const int x0 = int(std::max<int64_t>(originX + minX - 2, 0));
    const int x1 = int(std::min<int64_t>(originX + maxX + 2, dst.pixels.Width() - 1));
    const int y0 = int(std::max<int64_t>(originY + minY - 2, 0));
    const int y1 = int(std::min<int64_t>(originY + maxY + 2, dst.pixels.Height() - 1));
    if (x0 > x1 || y0 > y1) return;
    // The rectangle's part that lies on the source.
    const sSpan cols = SourceSpan(nSrcX, r.W, src.pixels.Width()), rows = SourceSpan(nSrcY, r.H, src.pixels.Height());
    if (cols.Empty() || rows.Empty()) return;
    const sTransparentTest transparent = px.Transparent();
    // Rectangle offsets relative to the part on the source: in range when
    // 0 <= offset < size, one unsigned comparison each.
    const int64_t offU = r.cx - cols.lo, offV = r.cy - rows.lo;
    const auto width = uint64_t(cols.hi - cols.lo), height = uint64_t(rows.hi - rows.lo);
    const int64_t pitch = src.pixels.Pitch();
    ForPixelType(px.BytesPerPixel(), [&]<class T>() {
        const T* origin = src.pixels.Row<T>(nSrcY + rows.lo) + nSrcX + cols.lo;
        for (int s0 = x0; s0 <= x1; s0 += kStrip) {
            const int s1 = std::min(x1, s0 + kStrip - 1);
            for (int py = y0; py <= y1; ++py) {
                T* d = dst.pixels.Row<T>(py);
                const int64_t dy = py - originY, dx0 = s0 - originX;
                // u = cx + (dx C + dy S) >> 10, v = cy + (-dx S + dy C) >> 10, stepped along the row.
                int64_t nu = dx0 * C + dy * S, nv = -dx0 * S + dy * C;
                for (int x = s0; x <= s1; ++x, nu += C, nv -= S) {
                    const int64_t u = (nu >> 10) + offU, v = (nv >> 10) + offV;
                    if (uint64_t(u) >= width || uint64_t(v) >= height) continue;
                    const T p = origin[v * pitch + u];
                    if (bTransparent && transparent(p)) continue;
                    d[x] = static_cast<T>(px.Convert(p));
                }
            }
        }
    });
}

}  // namespace

void DDBltRotate(DDSURFACEDATA* lpDst, int X, int Y, int nWidth, int nHeight, int cx, int cy, int nAngle,
                 DDSURFACEDATA* lpSrc, int nSrcX, int nSrcY, bool bTransparent) {
    if (!lpDst || !lpSrc || nWidth <= 0 || nHeight <= 0) return;
    const sRotation r{X, Y, nWidth, nHeight, cx, cy, nAngle};
    DTCON* con = DTCon();
    if (con && DDQuadPathApplies(DDResolveSurface(lpDst), DDResolveSurface(lpSrc))) {
        DrawQuad(*con, lpDst, lpSrc, r, nSrcX, nSrcY);
        return;
    }
    cEffectPixels px(lpDst, lpSrc);
    if (px.Ok()) DrawPixels(px, r, nSrcX, nSrcY, bTransparent);
}
