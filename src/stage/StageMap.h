#pragma once
// The runtime block map: the stage's blocks plus a margin of 10 empty
// blocks on every side. Rows have a power-of-two stride so that a cell is
// found with a shift: cell (bx, by) of the stage is at
// ((by + 10) << shift) + bx + 10.
#include <cstdint>
#include <vector>

#include "data/PaletteRecords.h"

class cMapCell {
public:
    cBlockRecord* m_pBlock = nullptr;  // the placement's record in the working stage; null when empty
    int8_t m_nHit = 0;        // 0 passes, 1 solid, 2 deadly for the hero
    uint8_t m_nPassGroup = 255;
    int8_t m_nEffect = 0;
    int32_t m_nEffectParam = 0;
    int8_t m_nEventPalette = 0;
    int16_t m_nEventIndex = 0;
    int8_t m_nShow = 1;
    int8_t m_nCondMode = 0;
    bool m_bCondOnce = false;
    bool m_bCondMet = false;
    int16_t m_nGraphicNo = 0;
    int8_t m_nGraphicKind = 0;
    int16_t m_nGraphicCell = 0;
    int8_t m_nLayer = 0;
    bool m_bChanged = false;  // changed since the set-up (summoned or removed by a command)

    bool HasConditions() const { return m_pBlock && !m_pBlock->m_aCondition.empty(); }
};

class cStageMap {
public:
    static constexpr double kCellDots = 32;  // a cell is one 32-dot block; x >> 5 is its column

    // The bit length of nWidth + 19: the smallest s with 2^s > nWidth + 19.
    static int ShiftFor(int nWidth);

    // Sizes the map for a W x H stage and empties every cell. False when
    // the size is impossible (negative) or the memory cannot be had.
    bool Build(int nWidth, int nHeight);
    // Copies a block placement into its cell. False (with a report line)
    // for a block outside the map, which would land in another row.
    bool Place(cBlockRecord& block);

    int Shift() const { return m_nShift; }
    int Stride() const { return 1 << m_nShift; }
    int Rows() const { return m_nRows; }
    size_t CellCount() const { return m_aCell.size(); }
    // Index of stage block (bx, by) (margin not included in bx, by).
    long long IndexOf(int bx, int by) const {
        return (static_cast<long long>(by + 10) << m_nShift) + bx + 10;
    }
    // The cell under map dot (x, y), or null outside the map. Inline: every
    // probe of a character's edges asks it.
    cMapCell* CellAtDots(double x, double y) {
        // Checked in reals first: a position far outside (or not a number)
        // must not reach an integer conversion, and a column past the stride
        // is not the next row.
        const bool inside = x >= 0 && y >= 0 && x < m_dStrideDots && y < m_dRowsDots;
        if (!inside) return nullptr;
        const long long col = static_cast<long long>(x) >> 5, row = static_cast<long long>(y) >> 5;
        return &m_aCell[static_cast<size_t>((row << m_nShift) + col)];
    }
    // The cells under the two ends of a row (x1 <= x2) or of a column
    // (y1 <= y2) of dots, as CellAtDots gives them; false when an end lies
    // outside the map.
    bool CellsAlongRow(double x1, double x2, double y, cMapCell*& first, cMapCell*& last) {
        if (!(x1 >= 0 && x2 < m_dStrideDots && y >= 0 && y < m_dRowsDots)) return false;
        cMapCell* row = &m_aCell[static_cast<size_t>((static_cast<long long>(y) >> 5) << m_nShift)];
        first = row + (static_cast<long long>(x1) >> 5);
        last = row + (static_cast<long long>(x2) >> 5);
        return true;
    }
    bool CellsAlongColumn(double x, double y1, double y2, cMapCell*& first, cMapCell*& last) {
        if (!(x >= 0 && x < m_dStrideDots && y1 >= 0 && y2 < m_dRowsDots)) return false;
        cMapCell* column = &m_aCell[static_cast<size_t>(static_cast<long long>(x) >> 5)];
        first = column + ((static_cast<long long>(y1) >> 5) << m_nShift);
        last = column + ((static_cast<long long>(y2) >> 5) << m_nShift);
        return true;
    }
    cMapCell& Cell(size_t i) { return m_aCell[i]; }
    const cMapCell& Cell(size_t i) const { return m_aCell[i]; }
    // Cells changed since the set-up, in index order (for the hash).
    template <class F>
    void ForEachChanged(F&& f) const {
        for (size_t i = 0; i < m_aCell.size(); ++i)
            if (m_aCell[i].m_bChanged) f(i, m_aCell[i]);
    }

private:
    std::vector<cMapCell> m_aCell;
    int m_nShift = 0;
    int m_nWidth = 0;   // stage width in blocks
    int m_nHeight = 0;
    int m_nRows = 0;    // H + 20
    // The map's extent in dots: Stride() x 32 by m_nRows x 32.
    double m_dStrideDots = 0, m_dRowsDots = 0;
};
