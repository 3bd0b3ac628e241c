/*
 * Loads the common palette's three record lists and makes a working copy for each stage.
 * PrepareAfterLoad fixes the loaded palette once. CommonPaletteForStage copies it, calls
 * UnshareFlows and UnshareCommands on the copy's records, then validates the copy against the
 * databases and the stage counts.
 */
#include "data/CommonPalette.h"

#include <algorithm>

void cCommonPalette::VisitSections(cSectionVisitor& visitor, int) {
    visitor.Records("m_aBlock", m_Palette.m_aBlock);
    visitor.Records("m_aChara", m_Palette.m_aChara);
    visitor.Records("m_aItem", m_Palette.m_aItem);
}

namespace {

template <class T>
void PrepareList(cVector<T>& list) {
    // Lists with fewer than two entries grow to two, so entry 1 exists beside the none entry at 0.
    // Longer lists keep their length.
    if (list.size() < 2) list.resize(2);
    list[0] = T::NoneEntry();
    // Clears the flags of every record, the new none entry included.
    for (T& record : list) std::fill(record.m_abFlag.begin(), record.m_abFlag.end(), uint8_t{0});
}

}  // namespace

void cCommonPalette::PrepareAfterLoad() {
    PrepareList(m_Palette.m_aBlock);
    PrepareList(m_Palette.m_aChara);
    PrepareList(m_Palette.m_aItem);
}

cPalette CommonPaletteForStage(const cPalette& pristine, const cDatabase& database, const cPaletteCounts& stage,
                               bool bKeepTestFlows) {
    cPalette copy = pristine;
    for (cCharaRecord& chara : copy.m_aChara) UnshareFlows(chara.m_aFlow);
    for (cItemRecord& item : copy.m_aItem) UnshareCommands(item.m_aCommand);
    PreparePaletteForPlay(copy, {database, CountsOf(copy), stage}, bKeepTestFlows);
    return copy;
}
