#include "gfx/BltBlur.h"

#include <algorithm>
#include <vector>

#include "gfx/EffectPixels.h"

namespace {

// A window reaches r before a pixel and r - 1 after it; below 1 it is the
// pixel alone.
struct sReach {
    int before, after;
};
sReach ReachOf(int r) { return r >= 1 ? sReach{r, r - 1} : sReach{0, 0}; }

// Sums of the non-transparent pixels' channels (as bytes) and their count.
struct sSums {
    uint64_t r = 0, g = 0, b = 0, n = 0;
};

// The summed-area table of a rectangle of the source: entry (i, j) holds the
// sums over the rectangle's first i columns of its first j rows.
class cSummedArea {
public:
    template <class T>
    void Build(const cSurfacePixels& src, int x0, int y0, int width, int height, const cByteChannels& bytes,
               const sTransparentTest& transparent, bool bTransparent) {
        m_nStride = width + 1;
        m_aSums.assign(size_t(m_nStride) * size_t(height + 1), sSums{});
        for (int j = 0; j < height; ++j) {
            const T* row = src.pixels.Row<T>(y0 + j) + x0;
            sSums line;
            for (int i = 0; i < width; ++i) {
                if (!(bTransparent && transparent(row[i]))) {
                    uint32_t r, g, b;
                    bytes.ToBytes(row[i], r, g, b);
                    line.r += r;
                    line.g += g;
                    line.b += b;
                    ++line.n;
                }
                const sSums& above = At(i + 1, j);
                sSums& here = At(i + 1, j + 1);
                here = {above.r + line.r, above.g + line.g, above.b + line.b, above.n + line.n};
            }
        }
    }
    // The sums over columns [i0, i1) and rows [j0, j1).
    sSums Window(int i0, int i1, int j0, int j1) const {
        const sSums &a = At(i1, j1), &b = At(i0, j1), &c = At(i1, j0), &d = At(i0, j0);
        return {a.r - b.r - c.r + d.r, a.g - b.g - c.g + d.g, a.b - b.b - c.b + d.b, a.n - b.n - c.n + d.n};
    }

private:
    sSums& At(int i, int j) { return m_aSums[size_t(j) * size_t(m_nStride) + size_t(i)]; }
    const sSums& At(int i, int j) const { return m_aSums[size_t(j) * size_t(m_nStride) + size_t(i)]; }
    std::vector<sSums> m_aSums;
    int m_nStride = 0;
};

// The part of the read span that the windows of the written span reach.
sSpan Needed(const sSpan& written, const sSpan& readable, const sReach& reach) {
    return {int(std::max<int64_t>(int64_t(written.lo) - reach.before, readable.lo)),
            int(std::min<int64_t>(int64_t(written.hi) + reach.after, readable.hi))};
}

}  // namespace

void DDBltBlur(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int rx, int ry, DDSURFACEDATA* lpSrc,
               int nSrcX, int nSrcY, bool bTransparent) {
    if (nWidth <= 0 || nHeight <= 0) return;
    cEffectPixels px(lpDst, lpSrc);
    sSpan cols, rows;
    if (!px.Ok() || !px.ClipArea(x, y, nWidth, nHeight, nSrcX, nSrcY, cols, rows)) return;
    const cSurfacePixels& src = px.Src();
    cSurfacePixels& dst = px.Dst();
    const sTransparentTest& transparent = px.Transparent();
    const bool copy = px.BytesPerPixel() == 1 || (rx < 1 && ry < 1);
    if (copy) {
        ForPixelType(px.BytesPerPixel(), [&]<class T>() {
            MapPixels<T>(px, x, y, nSrcX, nSrcY, cols, rows, bTransparent, [&](uint32_t p) { return px.Convert(p); });
        });
        return;
    }
    const sReach reachX = ReachOf(rx), reachY = ReachOf(ry);
    const sSpan sumCols = Needed(cols, SourceSpan(nSrcX, nWidth, src.pixels.Width()), reachX);
    const sSpan sumRows = Needed(rows, SourceSpan(nSrcY, nHeight, src.pixels.Height()), reachY);
    const cByteChannels srcBytes(src.format), dstBytes(dst.format);
    cSummedArea sums;
    ForPixelType(px.BytesPerPixel(), [&]<class T>() {
        sums.Build<T>(src, nSrcX + sumCols.lo, nSrcY + sumRows.lo, sumCols.hi - sumCols.lo, sumRows.hi - sumRows.lo,
                      srcBytes, transparent, bTransparent);
        for (int j = rows.lo; j < rows.hi; ++j) {
            const T* s = src.pixels.Row<T>(nSrcY + j) + nSrcX;
            T* d = dst.pixels.Row<T>(y + j) + x;
            // Window rows relative to the table's first row.
            const int j0 = int(std::max<int64_t>(int64_t(j) - reachY.before, sumRows.lo)) - sumRows.lo;
            const int j1 = int(std::min<int64_t>(int64_t(j) + reachY.after + 1, sumRows.hi)) - sumRows.lo;
            for (int i = cols.lo; i < cols.hi; ++i) {
                if (bTransparent && transparent(s[i])) continue;
                const int i0 = int(std::max<int64_t>(int64_t(i) - reachX.before, sumCols.lo)) - sumCols.lo;
                const int i1 = int(std::min<int64_t>(int64_t(i) + reachX.after + 1, sumCols.hi)) - sumCols.lo;
                const sSums w = sums.Window(i0, i1, j0, j1);
                if (w.n == 0) continue;  // the pixel itself counts: never taken
                d[i] = static_cast<T>(dstBytes.FromBytes(uint32_t(w.r / w.n), uint32_t(w.g / w.n), uint32_t(w.b / w.n)));
            }
        }
    });
}
