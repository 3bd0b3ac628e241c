/*
 * Sizes the block map and copies block placements into it. Build must run before Place, since
 * Place indexes the cell vector that Build allocates. Build empties every cell, and Place resets
 * its cell before filling it from the record, so the changed and condition-met flags start false.
 */
#include "stage/StageMap.h"

#include <bit>
#include <new>

#include "core/Report.h"

int cStageMap::ShiftFor(int nWidth) {
    // The map is nWidth + 20 columns wide, and the bit length of nWidth + 19 gives the smallest
    // power of two at least that wide: width 100 gives 119, which has 7 bits, a stride of 128 for
    // 120 columns.
    const unsigned value = static_cast<unsigned>(nWidth + 19);
    return static_cast<int>(std::bit_width(value));
}

bool cStageMap::Build(int nWidth, int nHeight) {
    m_aCell.clear();
    if (nWidth < 0 || nHeight < 0) return false;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nShift = ShiftFor(nWidth);
    m_nRows = nHeight + 20;
    m_dStrideDots = double(Stride()) * kCellDots;
    m_dRowsDots = double(m_nRows) * kCellDots;
    // In 64 bits: a large stage must not wrap into a small allocation.
    const unsigned long long cells = static_cast<unsigned long long>(m_nRows) << m_nShift;
    try {
        // assign can throw bad_alloc or length_error for a huge size; either leaves the map empty
        // and Build returns false.
        m_aCell.assign(static_cast<size_t>(cells), cMapCell());
    } catch (const std::bad_alloc&) {
        m_aCell.clear();
        return false;
    } catch (const std::length_error&) {
        m_aCell.clear();
        return false;
    }
    return true;
}

bool cStageMap::Place(cBlockRecord& block) {
    const int col = block.m_nX + 10, row = block.m_nY + 10;
    // The column limit is the margined width, not the stride, so a block cannot land in the
    // padding at a row's end.
    if (col < 0 || row < 0 || col >= m_nWidth + 20 || row >= m_nRows) {
        Report("block at (%d, %d) lies outside the %d x %d map and is left out", block.m_nX, block.m_nY, m_nWidth,
               m_nHeight);
        return false;
    }
    cMapCell& cell = m_aCell[static_cast<size_t>(IndexOf(block.m_nX, block.m_nY))];
    cell = cMapCell();
    cell.m_pBlock = &block;
    cell.m_nHit = block.m_nHit;
    cell.m_nPassGroup = block.m_nPassGroup;
    cell.m_nEffect = block.m_nEffect;
    cell.m_nEffectParam = block.m_nEffectParam;
    cell.m_nEventPalette = block.m_nEventPalette;
    cell.m_nEventIndex = block.m_nEventIndex;
    cell.m_nShow = block.m_bHidden ? 0 : 1;
    cell.m_nCondMode = block.m_nCondMode;
    cell.m_bCondOnce = block.m_bCondOnce != 0;
    cell.m_nGraphicNo = block.m_nGraphicNo;
    cell.m_nGraphicKind = block.m_nGraphicKind;
    cell.m_nGraphicCell = block.m_nGraphicCell;
    cell.m_nLayer = block.m_nLayer;
    return true;
}
