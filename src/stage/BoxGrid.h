#pragma once
// A uniform grid over a set of boxes, for finding the boxes that overlap a
// query box without testing them all. Each box is filed in the cells it
// covers (a box that would cover many cells is kept aside and tested by
// every query instead); a query reports every overlapping box exactly once,
// in no particular order. The storage is kept between builds, so that
// rebuilding it every sub-step allocates nothing once it has grown.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "stage/StageObjects.h"

class cBoxGrid {
public:
    // Starts a new set; boxes are added, then Build() files them.
    void Clear();
    void Add(const sBox& box, uint32_t nTag) { m_aEntry.push_back({box, nTag, 0, 0}); }
    void Build();
    size_t Size() const { return m_aEntry.size(); }

    // Calls f(tag) for every box that overlaps box (edges included).
    template <class F>
    void Query(const sBox& box, F&& f) const;

private:
    struct sEntry {
        sBox box;
        uint32_t nTag;
        int32_t cx, cy;  // its first cell
    };
    struct sRange {
        int x1, y1, x2, y2;
    };
    static constexpr int kMaxCellsPerBox = 16;
    static constexpr sRange kNoCells = {0, 0, -1, -1};

    // The cell of coordinate v on an axis of n cells: -1 before them, n
    // after them (and for NaN). The cell size is a power of two, so the
    // product with its inverse is exact.
    static int CellOf(double v, double origin, double inverse, double n) {
        const double f = (v - origin) * inverse;
        if (f < 0) return -1;
        if (f < n) return int(f);
        return int(n);
    }
    // The cells a box covers, clipped to the grid; false when none. An
    // inverted box overlaps only boxes that span it from x2 to x1.
    bool CellRange(const sBox& box, sRange& range) const {
        range.x1 = CellOf(std::min(box.x1, box.x2), m_dLeft, m_dInvCell, m_dCols);
        range.x2 = CellOf(std::max(box.x1, box.x2), m_dLeft, m_dInvCell, m_dCols);
        range.y1 = CellOf(std::min(box.y1, box.y2), m_dTop, m_dInvCell, m_dRows);
        range.y2 = CellOf(std::max(box.y1, box.y2), m_dTop, m_dInvCell, m_dRows);
        if (range.x2 < 0 || range.y2 < 0 || range.x1 >= m_nCols || range.y1 >= m_nRows) return false;
        range.x1 = std::max(0, range.x1);
        range.y1 = std::max(0, range.y1);
        range.x2 = std::min(m_nCols - 1, range.x2);
        range.y2 = std::min(m_nRows - 1, range.y2);
        return true;
    }

    std::vector<sEntry> m_aEntry;
    std::vector<sRange> m_aRange;        // per entry, while building
    std::vector<uint32_t> m_aCellStart;  // per cell, into m_aFiled; one more at the end
    std::vector<uint32_t> m_aFiled;      // entry indices, cell by cell
    std::vector<uint32_t> m_aAside;      // entries tested by every query
    double m_dLeft = 0, m_dTop = 0, m_dCell = 64, m_dInvCell = 1.0 / 64;
    int m_nCols = 0, m_nRows = 0;
    double m_dCols = 0, m_dRows = 0;
};

template <class F>
void cBoxGrid::Query(const sBox& box, F&& f) const {
    sRange r;
    if (m_nCols > 0 && CellRange(box, r)) {
        const uint32_t* start = m_aCellStart.data();
        const uint32_t* filed = m_aFiled.data();
        const sEntry* entries = m_aEntry.data();
        for (int cy = r.y1; cy <= r.y2; ++cy) {
            const size_t row = size_t(cy) * size_t(m_nCols);
            for (int cx = r.x1; cx <= r.x2; ++cx) {
                for (uint32_t k = start[row + size_t(cx)], end = start[row + size_t(cx) + 1]; k < end; ++k) {
                    const sEntry& e = entries[filed[k]];
                    // A box in several cells is reported from the first
                    // cell it shares with the query only.
                    if (cx != std::max(e.cx, r.x1) || cy != std::max(e.cy, r.y1)) continue;
                    if (e.box.Overlaps(box)) f(e.nTag);
                }
            }
        }
    }
    for (uint32_t index : m_aAside) {
        const sEntry& e = m_aEntry[index];
        if (e.box.Overlaps(box)) f(e.nTag);
    }
}
