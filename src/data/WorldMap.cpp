/*
 * Lists the stored fields and sections of the world map records and keeps the cell grid in rows a
 * power of two apart, so cell (c, r) is entry (r << m_nPitchShift) + c. SetSize rebuilds the grid
 * and keeps the overlap. PrepareAfterLoad checks and repairs a loaded map so that Cell, SetCell
 * and PointAt can index it with coordinates inside the map.
 */
#include "data/WorldMap.h"

#include <algorithm>

#include "core/Report.h"
#include "data/SjisText.h"

void cWorldChip::RegisterFields(cFieldDeclarations& decl, int) {
    T4_FIELD(decl, m_nValue1);
    T4_FIELD(decl, m_bImpassable);
    T4_FIELD(decl, m_nGraphicNo);
    T4_STRING(decl, m_szName);
    T4_STRING(decl, m_szLabel);
}

void cWorldEntry::RegisterFields(cFieldDeclarations& decl, int nVersion) {
    T4_FIELD(decl, m_nKind);
    T4_FIELD(decl, m_nGraphicRow);
    T4_FIELD(decl, m_nClearedFlag);
    T4_FIELD(decl, m_bNeedsDecide);
    T4_FIELD(decl, m_bReplayable);
    T4_FIELD(decl, m_nValue6);
    T4_FIELD(decl, m_nRequiredFlag);
    T4_FIELD(decl, m_nVarNo);
    T4_FIELD(decl, m_nVarValue);
    T4_FIELD(decl, m_nVarCompare);
    // The required total is stored only from version 209 on; older files skip it, and AfterRead
    // then sets it to 0.
    if (nVersion >= 209) T4_FIELD(decl, m_nRequiredTotal);
    T4_STRING(decl, m_szName);
    T4_STRING(decl, m_szStageFile);
}

void cWorldEntry::AfterRead(int nReadVersion) {
    if (nReadVersion <= 208) m_nRequiredTotal = 0;
}

void cWorldPoint::RegisterFields(cFieldDeclarations& decl, int) {
    T4_FIELD(decl, m_nX);
    T4_FIELD(decl, m_nY);
    T4_STRING(decl, m_szName);
}

void cWorldPoint::VisitSections(cSectionVisitor& visitor, int) { visitor.Records("m_aEntry", m_aEntry); }

cWorldMap::cWorldMap() : m_szName(SjisText("ワールド")) {
    m_aChip.resize(10);
    for (int i = 0; i < 10; ++i) {
        cWorldChip& chip = m_aChip[i];
        chip.m_nGraphicNo = i;
        // Chips 0..4 start impassable and 5..9 passable, each drawn with the graphic of its own
        // number.
        chip.m_bImpassable = i < 5;
        chip.m_szLabel = SjisText(i < 5 ? "通行不可" : "通行可");
    }
    // 15 rows << 5 gives 480 entries, because pitch 32 is the power of two above width 20.
    m_anCell.resize(static_cast<size_t>(m_nHeight) << m_nPitchShift);
}

void cWorldMap::RegisterFields(cFieldDeclarations& decl, int) {
    T4_FIELD(decl, m_nWidth);
    T4_FIELD(decl, m_nHeight);
    T4_FIELD(decl, m_nPitch);
    T4_FIELD(decl, m_nPitchShift);
    T4_FIELD(decl, m_nStartX);
    T4_FIELD(decl, m_nStartY);
    T4_FIELD(decl, m_nBackPalette);
    T4_FIELD(decl, m_nBackImage);
    T4_STRING(decl, m_szName);
    T4_STRING(decl, m_szBackFile);
}

void cWorldMap::VisitSections(cSectionVisitor& visitor, int) {
    visitor.Records("m_aChip", m_aChip);
    visitor.Ints("m_anCell", m_anCell);
    visitor.Records("m_aPoint", m_aPoint);
    visitor.Records("m_aPoint2", m_aPoint2);
}

int32_t PitchShiftOf(int64_t nWidth) {
    // For width 20, the powers 1, 2, 4, 8 and 16 lie below it and 32 does not, so the shift is 5.
    // Width 32 also gives 5, and a width of 1 or less gives 0.
    int32_t shift = 0;
    while ((int64_t{1} << shift) < nWidth) ++shift;
    return shift;
}

namespace {

bool UsableSize(int64_t width, int64_t height, int64_t pitch) {
    // Computed in 64 bits, so height times pitch cannot overflow before it is compared with
    // kMaxCells (2^24).
    return width > 0 && height > 0 && pitch >= width && height * pitch <= cWorldMap::kMaxCells;
}

}  // namespace

bool cWorldMap::SetSize(int nWidth, int nHeight) {
    // Capping the width at kMaxCells keeps the shift at 24 or less, so 1 << shift below fits an
    // int.
    if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxCells) return false;
    const int32_t shift = PitchShiftOf(nWidth);
    if (!UsableSize(nWidth, nHeight, int64_t{1} << shift)) return false;
    // The old cells are copied before the clear, since the loop below still reads them at the old
    // pitch.
    cVector<int32_t> old = m_anCell;
    if (!old.empty())
        Report("nBeforeWidth = %d,nBeforePitch = %d,nBeforePitch_Shift = %d", m_nWidth, m_nPitch, m_nPitchShift);
    const int32_t oldWidth = m_nWidth, oldHeight = m_nHeight, oldShift = m_nPitchShift;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nPitchShift = shift;
    m_nPitch = 1 << shift;
    m_anCell.clear();
    m_anCell.resize(static_cast<size_t>(nHeight) << shift);
    for (int r = 0; r < std::min(oldHeight, nHeight); ++r)
        for (int c = 0; c < std::min(oldWidth, nWidth); ++c) {
            // Resizing 20 x 15 (shift 5) to 40 x 10 (shift 6) copies rows 0..9 and columns 0..19
            // from r * 32 + c to r * 64 + c.
            const size_t from = (static_cast<size_t>(r) << oldShift) + c;
            // The bound check covers an old list shorter than its height << shift, such as one not
            // yet padded by PrepareAfterLoad.
            if (from < old.size()) m_anCell.Items()[(static_cast<size_t>(r) << shift) + c] = old.Items()[from];
        }
    return true;
}

bool cWorldMap::PrepareAfterLoad(std::string& error) {
    // The && chain stops before 1 << m_nPitchShift when the shift is outside 0..30, where it would
    // overflow an int. The pitch only needs to be a power of two at least as large as the width,
    // not the smallest one.
    const bool shiftUsable = m_nPitchShift >= 0 && m_nPitchShift < 31 && m_nPitch == (1 << m_nPitchShift);
    if (!shiftUsable || !UsableSize(m_nWidth, m_nHeight, m_nPitch)) {
        error = FormatText("world map size %d x %d with pitch %d (shift %d) cannot be used", m_nWidth, m_nHeight,
                           m_nPitch, m_nPitchShift);
        return false;
    }
    const size_t cells = static_cast<size_t>(m_nHeight) << m_nPitchShift;
    if (m_anCell.size() < cells) {
        Report("world map holds %zu cells of %zu; the rest are chip 0", m_anCell.size(), cells);
        m_anCell.resize(cells);
    }
    // Only starts past the far edge are pulled in; negative starts stay.
    if (m_nStartX >= m_nWidth) m_nStartX = m_nWidth - 1;
    if (m_nStartY >= m_nHeight) m_nStartY = m_nHeight - 1;
    // Only m_aPoint is filtered; m_aPoint2 stays as loaded.
    std::erase_if(m_aPoint.Items(), [this](const cWorldPoint& point) {
        if (point.m_nX >= 0 && point.m_nX < m_nWidth && point.m_nY >= 0 && point.m_nY < m_nHeight) return false;
        Report("world point (%d, %d) lies outside the %d x %d map and is removed", point.m_nX, point.m_nY, m_nWidth,
               m_nHeight);
        return true;
    });
    return true;
}

int32_t cWorldMap::Cell(int nColumn, int nRow) const {
    return m_anCell[(static_cast<long long>(nRow) << m_nPitchShift) + nColumn];
}

void cWorldMap::SetCell(int nColumn, int nRow, int32_t nChip) {
    m_anCell[(static_cast<long long>(nRow) << m_nPitchShift) + nColumn] = nChip;
}

const cWorldPoint* cWorldMap::PointAt(int nColumn, int nRow) const {
    // The scan goes in list order, so of two points on one cell the earlier one wins.
    for (const cWorldPoint& point : m_aPoint)
        if (point.m_nX == nColumn && point.m_nY == nRow) return &point;
    return nullptr;
}
