#include "stage/BoxGrid.h"

#include <cmath>

namespace {

constexpr double kSmallestCell = 64;  // a few characters wide
constexpr double kCellsPerBox = 4;    // cells the grid may have per box
constexpr double kFewestCells = 1024;

// Finite and not inverted (NaN fails every comparison): such a box can be
// filed in the cells it spans.
bool Fileable(const sBox& box) {
    return box.x1 <= box.x2 && box.y1 <= box.y2 && -INFINITY < box.x1 && box.x2 < INFINITY && -INFINITY < box.y1 &&
           box.y2 < INFINITY;
}

}  // namespace

void cBoxGrid::Clear() {
    m_aEntry.clear();
    m_aFiled.clear();
    m_aAside.clear();
    m_nCols = m_nRows = 0;
}

void cBoxGrid::Build() {
    const size_t count = m_aEntry.size();
    m_aAside.clear();
    m_aRange.resize(count);
    sEntry* entries = m_aEntry.data();
    sRange* ranges = m_aRange.data();
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (size_t i = 0; i < count; ++i) {
        const sEntry& e = entries[i];
        // An entry set aside gets no cells; the others are found below.
        ranges[i] = kNoCells;
        if (!Fileable(e.box)) {
            m_aAside.push_back(uint32_t(i));
            continue;
        }
        ranges[i] = {};
        left = std::min(left, e.box.x1);
        top = std::min(top, e.box.y1);
        right = std::max(right, e.box.x2);
        bottom = std::max(bottom, e.box.y2);
    }
    m_nCols = m_nRows = 0;
    if (left <= right) {
        const double cap = std::max(kFewestCells, kCellsPerBox * double(count));
        m_dCell = kSmallestCell;
        while ((std::floor((right - left) / m_dCell) + 1) * (std::floor((bottom - top) / m_dCell) + 1) > cap)
            m_dCell *= 2;
        m_dInvCell = 1 / m_dCell;
        m_dLeft = left;
        m_dTop = top;
        m_nCols = int(std::floor((right - left) / m_dCell)) + 1;
        m_nRows = int(std::floor((bottom - top) / m_dCell)) + 1;
    }
    m_dCols = m_nCols;
    m_dRows = m_nRows;
    const size_t cols = size_t(m_nCols), cells = cols * size_t(m_nRows);
    m_aCellStart.assign(cells + 1, 0);
    uint32_t* start = m_aCellStart.data();
    // Each entry's cells (inside the grid, which spans them all), counted
    // per cell.
    for (size_t i = 0; i < count; ++i) {
        sEntry& e = entries[i];
        sRange& r = ranges[i];
        if (r.x2 < r.x1) continue;
        const sRange cellsOf = {int((e.box.x1 - left) * m_dInvCell), int((e.box.y1 - top) * m_dInvCell),
                                int(std::min(m_dCols - 1, (e.box.x2 - left) * m_dInvCell)),
                                int(std::min(m_dRows - 1, (e.box.y2 - top) * m_dInvCell))};
        if ((cellsOf.x2 - cellsOf.x1 + 1) * (cellsOf.y2 - cellsOf.y1 + 1) > kMaxCellsPerBox) {
            r = kNoCells;
            m_aAside.push_back(uint32_t(i));
            continue;
        }
        r = cellsOf;
        e.cx = r.x1;
        e.cy = r.y1;
        for (int cy = r.y1; cy <= r.y2; ++cy)
            for (int cx = r.x1; cx <= r.x2; ++cx) ++start[size_t(cy) * cols + size_t(cx) + 1];
    }
    for (size_t c = 0; c < cells; ++c) start[c + 1] += start[c];
    m_aFiled.resize(start[cells]);
    uint32_t* filed = m_aFiled.data();
    for (size_t i = 0; i < count; ++i) {
        const sRange& r = ranges[i];
        for (int cy = r.y1; cy <= r.y2; ++cy)
            for (int cx = r.x1; cx <= r.x2; ++cx) filed[start[size_t(cy) * cols + size_t(cx)]++] = uint32_t(i);
    }
    // The filing moved every start to the next cell's; shift them back.
    for (size_t c = cells; c > 0; --c) start[c] = start[c - 1];
    start[0] = 0;
}
