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
    const cBlockRecord* m_pBlock = nullptr;  // the placement's record in the working stage; null when empty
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
    // The bit length of nWidth + 19: the smallest s with 2^s > nWidth + 19.
    static int ShiftFor(int nWidth);

    // Sizes the map for a W x H stage and empties every cell. False when
    // the size is impossible (negative) or the memory cannot be had.
    bool Build(int nWidth, int nHeight);
    // Copies a block placement into its cell. False (with a report line)
    // for a block outside the map, which would land in another row.
    bool Place(const cBlockRecord& block);

    int Shift() const { return m_nShift; }
    int Stride() const { return 1 << m_nShift; }
    int Rows() const { return m_nRows; }
    size_t CellCount() const { return m_aCell.size(); }
    // Index of stage block (bx, by) (margin not included in bx, by).
    long long IndexOf(int bx, int by) const {
        return (static_cast<long long>(by + 10) << m_nShift) + bx + 10;
    }
    // The cell under map dot (x, y), or null outside the map.
    cMapCell* CellAtDots(double x, double y);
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
};
