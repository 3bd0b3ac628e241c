#include "gfx/BltLens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gfx/EffectPixels.h"
#include "gfx/RenderDevice.h"

namespace {

// Offsets far beyond any surface are kept at this size.
constexpr int64_t kFar = int64_t(1) << 30;
// The disc is drawn in strips of this many columns on each side of the
// centre, so that the source rows a strip reads stay in the cache.
constexpr int64_t kStrip = 64;

int Offset(double t) { return int(std::clamp<int64_t>(int64_t(t + 0.5), -kFar, kFar)); }

// The largest k with k * k <= r.
int64_t RootFloor(uint64_t r) {
    auto k = uint64_t(std::sqrt(double(r)));
    while (k > 0 && k * k > r) --k;
    while ((k + 1) * (k + 1) <= r) ++k;
    return int64_t(k);
}

// The source offsets at |i| = k of the rows +j and -j. D depends on i^2
// and j^2 alone, so t = |i| w / D serves both signs (trunc(t + 0.5) and
// trunc(-t + 0.5)).
struct sOffsets {
    int xPlus, xMinus, yPlus, yMinus;
};

// The offsets at |i| = k, where D = d.
inline sOffsets OffsetsAt(int64_t k, int64_t j, int64_t w, double d) {
    if (d == 0) {  // on the rim: the pixel's own offset
        const int x = int(std::min(k, kFar)), y = int(std::min(j, kFar));
        return {x, -x, y, -y};
    }
    const double tx = double(k * w) / d, ty = double(j * w) / d;
    return {Offset(tx), Offset(-tx), Offset(ty), Offset(-ty)};
}

// An inclusive range of offsets.
struct sRange {
    int64_t lo, hi;
    bool Empty() const { return lo > hi; }
};
sRange Intersect(const sRange& a, const sRange& b) { return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)}; }

class cLens {
public:
    cLens(cEffectPixels& px, int cx, int cy, int scx, int scy, int64_t F, int64_t w, int64_t G, bool bSkip)
        : m_Px(px), m_nCx(cx), m_nCy(cy), m_nScx(scx), m_nScy(scy), m_nF(F), m_nW(w), m_nG(G), m_bSkip(bSkip) {
        const cPixelBuffer& dst = px.Dst().pixels;
        // The destination's columns and rows as offsets from the centre.
        m_Cols = Intersect({-F, F}, {-int64_t(cx), int64_t(dst.Width()) - 1 - cx});
        m_Rows = Intersect({-F, F}, {-int64_t(cy), int64_t(dst.Height()) - 1 - cy});
    }

    template <class T>
    void Draw() {
        if (m_Cols.Empty() || m_Rows.Empty()) return;
        const sRange absRows = AbsOf(m_Rows), absCols = AbsOf(m_Cols);
        for (int64_t k0 = absCols.lo - absCols.lo % kStrip; k0 <= absCols.hi; k0 += kStrip) {
            const sRange strip{k0, k0 + kStrip - 1};
            for (int64_t aj = absRows.lo; aj <= absRows.hi; ++aj) {
                const sRange disc = Intersect(strip, {0, RootFloor(uint64_t(m_nF * m_nF - aj * aj))});
                // The strip's columns right and left of the centre, as |i|.
                const sRange right = Intersect(disc, m_Cols);
                const sRange left = Intersect(disc, {std::max<int64_t>(1, -m_Cols.hi), -m_Cols.lo});
                if (right.Empty() && left.Empty()) continue;
                const sRange used{std::min(right.Empty() ? left.lo : right.lo, left.Empty() ? right.lo : left.lo),
                                  std::max(right.Empty() ? left.hi : right.hi, left.Empty() ? right.hi : left.hi)};
                // The square roots first, in a loop of their own that the
                // processor can pipeline.
                const size_t count = size_t(used.hi - used.lo + 1);
                m_aOffsets.resize(count);
                m_aRoots.resize(count);
                const double g2j2 = double(m_nG) * double(m_nG) - double(aj) * double(aj);
                for (size_t m = 0; m < count; ++m) {
                    const double k = double(used.lo + int64_t(m));
                    m_aRoots[m] = std::sqrt(g2j2 - k * k);
                }
                for (size_t m = 0; m < count; ++m)
                    m_aOffsets[m] = OffsetsAt(used.lo + int64_t(m), aj, m_nW, m_aRoots[m]);
                for (const int64_t j : {aj, -aj}) {
                    if (j < m_Rows.lo || j > m_Rows.hi || (j < 0 && aj == 0)) continue;
                    if (!right.Empty()) Segment<T, true>(j, right, used.lo);
                    if (!left.Empty()) Segment<T, false>(j, left, used.lo);
                }
            }
        }
    }

private:
    static sRange AbsOf(const sRange& r) {
        if (r.lo <= 0 && r.hi >= 0) return {0, std::max(-r.lo, r.hi)};
        return {std::min(std::abs(r.lo), std::abs(r.hi)), std::max(std::abs(r.lo), std::abs(r.hi))};
    }

    // The pixels of row j at |i| in ks, right of the centre or left of it.
    template <class T, bool Right>
    void Segment(int64_t j, const sRange& ks, int64_t kBase) {
        const cSurfacePixels& src = m_Px.Src();
        const auto srcW = uint64_t(src.pixels.Width()), srcH = uint64_t(src.pixels.Height());
        const int64_t pitch = src.pixels.Pitch(), scx = m_nScx, scy = m_nScy, cx = m_nCx;
        const T* srcBits = src.pixels.Row<T>(0);
        T* d = m_Px.Dst().pixels.Row<T>(int(m_nCy + j));
        const sTransparentTest transparent = m_Px.Transparent();
        const bool skip = m_bSkip, up = j < 0;
        const sOffsets* offsets = m_aOffsets.data();
        for (int64_t k = ks.lo; k <= ks.hi; ++k) {
            const sOffsets& o = offsets[k - kBase];
            const int64_t sx = scx + (Right ? o.xPlus : o.xMinus), sy = scy + (up ? o.yMinus : o.yPlus);
            if (uint64_t(sx) >= srcW || uint64_t(sy) >= srcH) continue;
            const T p = srcBits[sy * pitch + sx];
            if (skip && transparent(p)) continue;
            d[cx + (Right ? k : -k)] = static_cast<T>(m_Px.Convert(p));
        }
    }

    cEffectPixels& m_Px;
    int64_t m_nCx, m_nCy, m_nScx, m_nScy, m_nF, m_nW, m_nG;
    bool m_bSkip;
    sRange m_Cols{0, -1}, m_Rows{0, -1};
    std::vector<sOffsets> m_aOffsets;
    std::vector<double> m_aRoots;
};

}  // namespace

void DDBltLens(DDSURFACEDATA* lpDst, int cx, int cy, int nRadius, int nDistance, DDSURFACEDATA* lpSrc, int scx,
               int scy, bool bTransparent) {
    if (nRadius < 0 || nDistance < 0) return;
    const int64_t F = nRadius, w = nDistance;
    const auto G = int64_t(std::sqrt(double(F * F + w * w)));
    if (w >= G) return;
    cEffectPixels px(lpDst, lpSrc);
    if (!px.Ok()) return;
    // Texture mode at 32 bits never writes a transparent texel.
    const bool skip = bTransparent || (DTCon() && px.BytesPerPixel() == 4);
    cLens lens(px, cx, cy, scx, scy, F, w, G, skip);
    ForPixelType(px.BytesPerPixel(), [&]<class T>() { lens.Draw<T>(); });
}
