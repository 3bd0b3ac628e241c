/*
 * Fills the clipped area with one colour per block, one band of nSize rows at a time. The
 * constructor computes, for each block column, the span written on the destination and the span
 * read on the source. These can differ, because reads are also limited to the source's extent. For
 * each band, a draw method stores one colour per block in m_aColour, with m_aHave saying whether
 * to write it, and FillBand then writes every row of the band. DDBltMosaic chooses the top-left or
 * average method from the depth and the device context, and a direct byte unpack when the source
 * is 8-bit RGB.
 */
#include "gfx/BltMosaic.h"

#include <algorithm>
#include <vector>

#include "gfx/EffectPixels.h"
#include "gfx/RenderDevice.h"

namespace {

// The offsets of block [start, start + n) inside a span.
sSpan BlockPart(int64_t start, int n, const sSpan& span) {
    // Clamps the block to the span. For start 0, n 8 and span [3, 20) the result is [3, 8).
    return sSpan{int(std::max<int64_t>(start, span.lo)), int(std::min<int64_t>(start + n, span.hi))};
}

// The area is drawn one band of block rows at a time.
class cMosaic {
public:
    cMosaic(cEffectPixels& px, int x, int y, int sx, int sy, int n, bool bTransparent, const sSpan& cols,
            const sSpan& rows, const sSpan& readCols, const sSpan& readRows)
        : m_Px(px), m_nX(x), m_nY(y), m_nSx(sx), m_nSy(sy), m_nSize(n), m_bTransparent(bTransparent), m_Rows(rows),
          m_ReadRows(readRows), m_SrcBytes(px.Src().format), m_DstBytes(px.Dst().format) {
        // The columns of each block: written (on both surfaces) and read.
        for (int64_t bi = cols.lo - cols.lo % n; bi < cols.hi; bi += n) {
            m_aFillCols.push_back(BlockPart(bi, n, cols));
            m_aReadCols.push_back(BlockPart(bi, n, readCols));
        }
        m_aColour.resize(m_aFillCols.size());
        m_aHave.resize(m_aFillCols.size());
        const uint64_t whole = uint64_t(n) * uint64_t(n);
        // Computed once. Divide uses it only for whole blocks no larger than 64 x 64.
        m_nWholeInverse = (uint64_t(1) << 32) / whole + 1;
    }

    // The block's top-left source pixel, unless it is left out.
    template <class T>
    void DrawTopLeft() {
        const cPixelBuffer& src = m_Px.Src().pixels;
        for (int64_t bj = m_Rows.lo - m_Rows.lo % m_nSize; bj < m_Rows.hi; bj += m_nSize) {
            // A block clipped at its top or left reads the first pixel of its read spans, not the
            // grid corner.
            const T* row = src.Row<T>(m_nSy + BlockPart(bj, m_nSize, m_ReadRows).lo) + m_nSx;
            for (size_t b = 0; b < m_aReadCols.size(); ++b) {
                const uint32_t p = row[m_aReadCols[b].lo];
                // A transparent top-left pixel leaves the whole block unchanged when transparency
                // is asked.
                m_aHave[b] = !(m_bTransparent && m_Px.Transparent()(p));
                m_aColour[b] = m_Px.Convert(p);
            }
            FillBand<T>(BlockPart(bj, m_nSize, m_Rows));
        }
    }

    // The average of the block's pixels that count. The band's rows are
    // first summed per column, in one pass along each row, then the columns
    // per block.
    template <class T, bool Rgb8>
    void DrawAverage() {
        const cPixelBuffer& src = m_Px.Src().pixels;
        const sTransparentTest transparent = m_Px.Transparent();
        const bool bTransparent = m_bTransparent;
        // The column sums are sized to hi so that offset i indexes them directly; entries below lo
        // stay zero.
        const int lo = m_aReadCols.front().lo, hi = m_aReadCols.back().hi;
        for (auto* column : {&m_aColR, &m_aColG, &m_aColB, &m_aColN}) column->resize(size_t(hi));
        for (int64_t bj = m_Rows.lo - m_Rows.lo % m_nSize; bj < m_Rows.hi; bj += m_nSize) {
            // The sums are reset for each band, since they cover only that band's rows.
            for (auto* column : {&m_aColR, &m_aColG, &m_aColB, &m_aColN}) std::fill(column->begin(), column->end(), 0u);
            const sSpan readRows = BlockPart(bj, m_nSize, m_ReadRows);
            uint32_t* colR = m_aColR.data();
            uint32_t* colG = m_aColG.data();
            uint32_t* colB = m_aColB.data();
            uint32_t* colN = m_aColN.data();
            for (int j = readRows.lo; j < readRows.hi; ++j) {
                const T* row = src.Row<T>(m_nSy + j) + m_nSx;
                for (int i = lo; i < hi; ++i) {
                    const uint32_t p = row[i];
                    // As a 0 or 1 multiplier, keep makes a transparent pixel add nothing to any
                    // sum or to the count, without a branch.
                    const uint32_t keep = bTransparent && transparent(p) ? 0u : 1u;
                    uint32_t red, green, blue;
                    if constexpr (Rgb8) {
                        red = (p >> 16) & 0xFF;
                        green = (p >> 8) & 0xFF;
                        blue = p & 0xFF;
                    } else {
                        m_SrcBytes.ToBytes(p, red, green, blue);
                    }
                    colR[i] += red * keep;
                    colG[i] += green * keep;
                    colB[i] += blue * keep;
                    colN[i] += keep;
                }
            }
            for (size_t b = 0; b < m_aReadCols.size(); ++b) {
                uint64_t r = 0, g = 0, bl = 0, n = 0;
                for (int i = m_aReadCols[b].lo; i < m_aReadCols[b].hi; ++i) {
                    r += colR[i];
                    g += colG[i];
                    bl += colB[i];
                    n += colN[i];
                }
                // A block with no counted pixel keeps its destination pixels.
                m_aHave[b] = n > 0;
                // The averages truncate and are packed in the destination layout.
                if (n > 0) m_aColour[b] = m_DstBytes.FromBytes(Divide(r, n), Divide(g, n), Divide(bl, n));
            }
            FillBand<T>(BlockPart(bj, m_nSize, m_Rows));
        }
    }

private:
    template <class T>
    void FillBand(const sSpan& rows) {
        cPixelBuffer& dst = m_Px.Dst().pixels;
        for (int j = rows.lo; j < rows.hi; ++j) {
            T* row = dst.Row<T>(m_nY + j) + m_nX;
            for (size_t b = 0; b < m_aFillCols.size(); ++b)
                if (m_aHave[b])
                    std::fill(row + m_aFillCols[b].lo, row + m_aFillCols[b].hi, static_cast<T>(m_aColour[b]));
        }
    }

    // sum / count. A whole block of up to 64 x 64 divides by a multiply:
    // (sum x (2^32 div count + 1)) >> 32 is exact while sum x count < 2^32,
    // and a sum of bytes is at most 255 x count.
    uint32_t Divide(uint64_t sum, uint64_t count) const {
        // Only a whole, fully counted block uses the multiply. For n = 2, sum 5 and count 4, the
        // inverse is 2^30 + 1, and (5 x (2^30 + 1)) >> 32 = 1 = 5 / 4. Partial or partly
        // transparent blocks divide plainly.
        if (m_nSize <= 64 && count == uint64_t(m_nSize) * uint64_t(m_nSize))
            return uint32_t((sum * m_nWholeInverse) >> 32);
        return uint32_t(sum / count);
    }

    cEffectPixels& m_Px;
    int m_nX, m_nY, m_nSx, m_nSy, m_nSize;
    bool m_bTransparent;
    sSpan m_Rows, m_ReadRows;
    cByteChannels m_SrcBytes, m_DstBytes;
    uint64_t m_nWholeInverse = 0;
    std::vector<sSpan> m_aFillCols, m_aReadCols;
    std::vector<uint32_t> m_aColR, m_aColG, m_aColB, m_aColN;  // per source column of a band
    std::vector<uint32_t> m_aColour;
    std::vector<uint8_t> m_aHave;
};

}  // namespace

void DDBltMosaic(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int nSize, DDSURFACEDATA* lpSrc,
                 int nSrcX, int nSrcY, bool bTransparent) {
    if (nWidth <= 0 || nHeight <= 0) return;
    cEffectPixels px(lpDst, lpSrc);
    sSpan cols, rows;
    if (!px.Ok() || !px.ClipArea(x, y, nWidth, nHeight, nSrcX, nSrcY, cols, rows)) return;
    const cPixelBuffer& src = px.Src().pixels;
    // A size below 1 becomes 1. The read spans keep the area's offsets that lie on the source.
    cMosaic mosaic(px, x, y, nSrcX, nSrcY, std::max(1, nSize), bTransparent, cols, rows,
                   SourceSpan(nSrcX, nWidth, src.Width()), SourceSpan(nSrcY, nHeight, src.Height()));
    // Averages where the depth has channels worth averaging.
    const int bytes = px.BytesPerPixel();
    // With a device context only 32 bits average; without one, 16 and 32 bits do. Every other case
    // takes the top-left pixel.
    const bool average = DTCon() ? bytes == 4 : bytes > 1;
    // The fast unpack is chosen from the source format, which is the one being read.
    const bool rgb8 = cByteChannels(px.Src().format).IsRgb8();
    ForPixelType(bytes, [&]<class T>() {
        if (!average)
            mosaic.DrawTopLeft<T>();
        else if (rgb8)
            mosaic.DrawAverage<T, true>();
        else
            mosaic.DrawAverage<T, false>();
    });
}
