/*
 * Defines the stage record's versioned layout and the fix-ups that make a loaded stage playable.
 * RegisterFields lists the header fields in file order, with version checks choosing which ones
 * exist. VisitSections then reads or writes the lists, and AfterRead fills the fields an older
 * file lacks. Read starts from a fresh stage so unread fields keep their defaults, and Write
 * stamps the trailer. PrepareForPlay is a separate step: it clamps limits, derives the hit-check
 * values, pads the palettes and sets their none entries, applies link inheritance, then validates
 * every palette and map entry against a scope built from the database and the entry counts of both
 * palettes.
 */
#include "data/StageData.h"

#include <algorithm>

#include "core/Report.h"
#include "data/Database.h"

namespace {

// Arrays stored as one field per element, each under its own name.
const char* const kSideNames[4] = {"m_abSide[0]", "m_abSide[1]", "m_abSide[2]", "m_abSide[3]"};
const char* const kDistanceNames[4] = {"m_anDistance[0]", "m_anDistance[1]", "m_anDistance[2]", "m_anDistance[3]"};
const char* const kBoxShowNames[4] = {"m_anHeroBoxShow[0]", "m_anHeroBoxShow[1]", "m_anHeroBoxShow[2]",
                                      "m_anHeroBoxShow[3]"};
const char* const kBoxColourNames[4] = {"m_anHeroBoxColour[0]", "m_anHeroBoxColour[1]", "m_anHeroBoxColour[2]",
                                        "m_anHeroBoxColour[3]"};

// Registers elements first through end-1, each under names[i]; both arrays need at least end
// entries. For example, first 1 with the default end registers elements 1, 2 and 3.
void ElementFields(cFieldDeclarations& decl, const char* const* names, int32_t* values, int first, int end = 4) {
    for (int i = first; i < end; ++i) decl.Field(names[i], values[i]);
}

}  // namespace

void cKeepArea::RegisterFields(cFieldDeclarations& decl, int nVersion) {
    // Files before 125 store only the left side's switch.
    ElementFields(decl, kSideNames, m_abSide, 0, nVersion >= 125 ? 4 : 1);
    // All four distances are stored in every version.
    ElementFields(decl, kDistanceNames, m_anDistance, 0);
}

// The layout depends on the version. Up to 60, two dropped values stand where the rates are.
// Exactly 61 has rates and auto switches followed by the two dropped values. From 62 on, the show
// switch comes first and the offsets replace the dropped values.
void cBackgroundLayer::RegisterFields(cFieldDeclarations& decl, int v) {
    if (v >= 62) T4_FIELD(decl, m_bShow);
    T4_FIELD(decl, m_bFillColour);
    T4_FIELD(decl, m_nFillColour);
    T4_FIELD(decl, m_nLayer);
    // Versions up to 60 carry no rates, so the defaults 0.1 remain.
    if (v <= 60) {
        T4_FIELD(decl, m_nSkipped1);  // the rates of the first layout
        T4_FIELD(decl, m_nSkipped2);
    } else {
        T4_FIELD(decl, m_dRateX);
        T4_FIELD(decl, m_dRateY);
        T4_FIELD(decl, m_bAutoX);
        T4_FIELD(decl, m_bAutoY);
    }
    // Only version 61 has these two values after the auto switches.
    if (v == 61) {
        T4_FIELD(decl, m_nSkipped1);
        T4_FIELD(decl, m_nSkipped2);
    }
    if (v >= 62) {
        T4_FIELD(decl, m_dOffsetX);
        T4_FIELD(decl, m_dOffsetY);
    }
    T4_STRING(decl, m_szFile);
}

void cStageText::RegisterFields(cFieldDeclarations& decl, int) { T4_STRING(decl, m_szText); }

// These defaults are what unread fields fall back to, because Read copies a new instance over the
// object. Every ranking genre is on, keep areas 3 and 4 have all sides on, area 4's distances are
// 10, and there is one background layer that fills with its colour.
cStageData::cStageData() {
    m_abRankGenre.resize(kRankGenreCount, 1);
    for (int i = 0; i < 4; ++i) {
        m_KeepArea[3].m_abSide[i] = 1;
        m_KeepArea[4].m_abSide[i] = 1;
        m_KeepArea[4].m_anDistance[i] = 10;
    }
    cBackgroundLayer fill;
    fill.m_bFillColour = 1;
    m_Backgrounds.push_back(fill);
}

// Declarations follow the file order, and each version check adds a field exactly where it
// appears. Moving a line or changing a threshold changes which bytes land in which field.
void cStageData::RegisterFields(cFieldDeclarations& decl, int v) {
    T4_FIELD(decl, m_nWidth);
    T4_FIELD(decl, m_nValue02);
    T4_FIELD(decl, m_nValue03);
    T4_FIELD(decl, m_nHeight);
    T4_FIELD(decl, m_bLimitLeft);
    T4_FIELD(decl, m_bLimitRight);
    T4_FIELD(decl, m_bLimitTop);
    T4_FIELD(decl, m_bLimitBottom);
    T4_FIELD(decl, m_nLimitLeft);
    T4_FIELD(decl, m_nLimitRight);
    T4_FIELD(decl, m_nLimitTop);
    T4_FIELD(decl, m_nLimitBottom);
    T4_FIELD(decl, m_nFrameRate);
    T4_FIELD(decl, m_bTimeLimit);
    T4_FIELD(decl, m_nTimeLimit);
    T4_FIELD(decl, m_nTimeWarning);
    T4_FIELD(decl, m_bAutoScrollX);
    T4_FIELD(decl, m_bAutoScrollY);
    T4_FIELD(decl, m_nAutoSpeedX);
    T4_FIELD(decl, m_nAutoSpeedY);
    T4_FIELD(decl, m_dGravity);
    T4_FIELD(decl, m_nHitLevel);
    T4_FIELD(decl, m_nShotCheckLevel);
    T4_FIELD(decl, m_nBgm);
    // Older files lack these switches; AfterRead gives them their values for those versions.
    if (v >= 166) T4_FIELD(decl, m_bBgmLoop);
    if (v >= 199) T4_FIELD(decl, m_bBgmContinue);
    T4_FIELD(decl, m_bDepthLayers);
    T4_FIELD(decl, m_bCarryIn);
    T4_FIELD(decl, m_bCarryOut);
    if (v >= 183) T4_FIELD(decl, m_bStatusBar);
    if (v >= 184) T4_FIELD(decl, m_bAutoAdvance);
    T4_FIELD(decl, m_bStartBanner1);
    if (v >= 225) T4_FIELD(decl, m_bStartBanner2);
    T4_FIELD(decl, m_bClearBanner);
    T4_FIELD(decl, m_bGameOverBanner);
    if (v >= 200) {
        T4_FIELD(decl, m_nHeroBodyW);
        T4_FIELD(decl, m_nHeroBodyH);
        T4_FIELD(decl, m_nHeroFlyBodyW);
        T4_FIELD(decl, m_nHeroFlyBodyH);
    }
    T4_FIELD(decl, m_nHeroCharaBoxW);
    T4_FIELD(decl, m_nHeroCharaBoxH);
    if (v >= 155) {
        T4_FIELD(decl, m_nHeroFlyCharaBoxW);
        T4_FIELD(decl, m_nHeroFlyCharaBoxH);
    }
    T4_FIELD(decl, m_nHeroShotBoxW);
    T4_FIELD(decl, m_nHeroShotBoxH);
    T4_FIELD(decl, m_nHeroItemBoxW);
    T4_FIELD(decl, m_nHeroItemBoxH);
    if (v >= 200) {
        T4_FIELD(decl, m_bHeroBodyBottom);
        T4_FIELD(decl, m_bHeroFlyBodyBottom);
    }
    if (v >= 155) {
        T4_FIELD(decl, m_bHeroCharaBoxBottom);
        T4_FIELD(decl, m_bHeroFlyCharaBoxBottom);
    }
    // The body rectangle's display and colour came in at 200.
    ElementFields(decl, kBoxShowNames, m_anHeroBoxShow, v >= 200 ? 0 : 1);
    // Before 200, element 0 of both arrays is missing from the file; AfterRead then sets it to 0
    // and 5.
    ElementFields(decl, kBoxColourNames, m_anHeroBoxColour, v >= 200 ? 0 : 1);
    if (v >= 200) {
        T4_FIELD(decl, m_nComBodyW);
        T4_FIELD(decl, m_nComBodyH);
        T4_FIELD(decl, m_nComFlyBodyW);
        T4_FIELD(decl, m_nComFlyBodyH);
    }
    T4_FIELD(decl, m_nComCharaBoxW);
    T4_FIELD(decl, m_nComCharaBoxH);
    if (v >= 155) {
        T4_FIELD(decl, m_nComFlyCharaBoxW);
        T4_FIELD(decl, m_nComFlyCharaBoxH);
    }
    T4_FIELD(decl, m_nComShotBoxW);
    T4_FIELD(decl, m_nComShotBoxH);
    if (v >= 200) {
        T4_FIELD(decl, m_bComBodyBottom);
        T4_FIELD(decl, m_bComFlyBodyBottom);
    }
    if (v >= 155) {
        T4_FIELD(decl, m_bComCharaBoxBottom);
        T4_FIELD(decl, m_bComFlyCharaBoxBottom);
    }
    T4_FIELD(decl, m_nItemBoxW);
    T4_FIELD(decl, m_nItemBoxH);
    T4_FIELD(decl, m_nHeroShotW);
    T4_FIELD(decl, m_nHeroShotH);
    T4_FIELD(decl, m_nValue78);
    T4_FIELD(decl, m_nValue79);
    T4_FIELD(decl, m_nComShotW);
    T4_FIELD(decl, m_nComShotH);
    T4_FIELD(decl, m_nValue82);
    T4_FIELD(decl, m_nValue83);
    T4_FIELD(decl, m_nValue84);
    T4_FIELD(decl, m_nOuterX);
    T4_FIELD(decl, m_nOuterY);
    T4_FIELD(decl, m_nSubSteps);
    T4_FIELD(decl, m_dSubSteps);
    T4_FIELD(decl, m_dSubStepsSq);
    T4_FIELD(decl, m_dSpeedCap);
    T4_FIELD(decl, m_dGravityStep);
    T4_FIELD(decl, m_dSpeedCapStep);
    T4_FIELD(decl, m_nFallLimit);
    T4_FIELD(decl, m_bHitsOnScreen);
    T4_FIELD(decl, m_nHeroImmunity);
    T4_FIELD(decl, m_nHeroInvincible);
    T4_FIELD(decl, m_nComImmunity);
    T4_FIELD(decl, m_nComInvincible);
    T4_STRING(decl, m_szStageName);
}

// Sections follow the header fields in this fixed order, and only files from 173 on end with the
// trailer value.
void cStageData::VisitSections(cSectionVisitor& visitor, int nVersion) {
    visitor.Ints("m_abRankGenre", m_abRankGenre);
    static const char* const kAreaNames[kKeepAreaCount] = {"m_KeepArea[0]", "m_KeepArea[1]", "m_KeepArea[2]",
                                                           "m_KeepArea[3]", "m_KeepArea[4]"};
    // Each keep area is a nested record under its own indexed name.
    for (int i = 0; i < kKeepAreaCount; ++i) visitor.Record(kAreaNames[i], m_KeepArea[i]);
    visitor.Records("m_BlockPalette", m_Palette.m_aBlock);
    visitor.Records("m_CharaPalette", m_Palette.m_aChara);
    visitor.Records("m_ItemPalette", m_Palette.m_aItem);
    visitor.RecordsWithSpacers("m_MapBlocks", m_MapBlocks);
    visitor.RecordsWithSpacers("m_StageCharas", m_StageCharas);
    visitor.RecordsWithSpacers("m_MapItems", m_MapItems);
    visitor.Records("m_Backgrounds", m_Backgrounds);
    visitor.Records("m_Texts", m_Texts);
    // Written only when the writer's version is 173 or later, so an older writer version leaves
    // the trailer out.
    if (nVersion >= 173) visitor.Int32("m_nTrailer", m_nTrailer);
}

bool cStageData::Read(cRecordReader& in) {
    // Old layouts leave fields unread: they must hold a new stage's values,
    // not those of the stage read before.
    *this = cStageData();
    return cRecord::Read(in);
}

void cStageData::Write(cRecordWriter& out) {
    // Every write stamps the constant, whatever value was read.
    m_nTrailer = static_cast<int32_t>(STAGE_FILE_TRAILER);
    cRecord::Write(out);
}

// Each block fills fields that files older than its version lack. For example, a version 150 file
// copies the ground box sizes into the fly box sizes, clears the four box-bottom switches, turns
// looping music on, switches ranking genres 3 and 4 off, and takes the fixed body sizes.
void cStageData::AfterRead(int v) {
    if (v < 155) {
        m_nHeroFlyCharaBoxW = m_nHeroCharaBoxW;
        m_nHeroFlyCharaBoxH = m_nHeroCharaBoxH;
        m_nComFlyCharaBoxW = m_nComCharaBoxW;
        m_nComFlyCharaBoxH = m_nComCharaBoxH;
        m_bHeroCharaBoxBottom = m_bHeroFlyCharaBoxBottom = 0;
        m_bComCharaBoxBottom = m_bComFlyCharaBoxBottom = 0;
    }
    if (v < 166) m_bBgmLoop = 1;
    if (v < 181) {
        // The list becomes kRankGenreCount long; genres 3 and 4 are switched off for these files.
        m_abRankGenre.resize(kRankGenreCount);
        m_abRankGenre[3] = m_abRankGenre[4] = 0;
    }
    if (v < 183) m_bStatusBar = 1;
    if (v < 184) m_bAutoAdvance = 0;
    if (v < 199) m_bBgmContinue = 0;
    if (v < 200) {
        // Versions before 200 have no body rectangles, so they get fixed sizes: hero 16x24, or
        // 16x16 when flying, and computer 16x30 in both states.
        m_nHeroBodyW = 16, m_nHeroBodyH = 24, m_nHeroFlyBodyW = 16, m_nHeroFlyBodyH = 16;
        m_bHeroBodyBottom = 1;
        m_bHeroFlyBodyBottom = 0;
        m_anHeroBoxShow[0] = 0;
        m_anHeroBoxColour[0] = 5;
        m_nComBodyW = 16, m_nComBodyH = 30, m_nComFlyBodyW = 16, m_nComFlyBodyH = 30;
        m_bComBodyBottom = m_bComFlyBodyBottom = 1;
    }
    if (v < 225) m_bStartBanner2 = 0;
}

// Sub-steps are the level for 1..10 and the level minus 10 for 11..19. At level 10 this gives 10
// steps, a square of 100, a fall limit of 80, a speed cap of 60, a cap step of 6, and a gravity
// step of 0.4/100 = 0.004. At level 15 it gives 5 steps, a square of 25, a fall limit of 40, a cap
// of 60 and a cap step of 12. At level 3 it gives a cap of 18 and a cap step of 6.
void cStageData::SetHitLevel(int nLevel) {
    if (nLevel < 1 || nLevel > 19) {
        // 0 would divide by zero and a huge level asks for millions of sub-steps.
        int clamped = std::clamp(nLevel, 1, 19);
        Report("hit-check level %d is outside 1..19; %d is used", nLevel, clamped);
        nLevel = clamped;
    }
    m_nHitLevel = nLevel;
    const int steps = nLevel <= 10 ? nLevel : nLevel - 10;
    m_nSubSteps = steps;
    m_dSubSteps = steps;
    m_dSubStepsSq = static_cast<double>(steps) * steps;
    m_nFallLimit = 8 * steps;
    m_dSpeedCap = nLevel <= 10 ? 6.0 * steps : 60.0;
    m_dSpeedCapStep = m_dSpeedCap / steps;
    // Uses the current m_dGravity, so gravity must be set before the level is applied.
    m_dGravityStep = m_dGravity / m_dSubStepsSq;
}

namespace {

template <class T>
void AtLeastTwoEntries(cVector<T>& list) {
    // The padded entries are default-constructed; entry 0 is overwritten with the none entry
    // afterwards.
    if (list.size() < 2) list.resize(2);
}

// Test-only flows are removed before validation, so removed flows are never checked.
void PrepareEntries(cVector<cCharaRecord>& charas, const cRefScope& scope, bool bKeepTestFlows) {
    for (cCharaRecord& chara : charas) {
        PrepareFlowsForPlay(chara.m_aFlow, bKeepTestFlows);
        chara.Validate(scope);
    }
}

void PrepareEntries(cVector<cItemRecord>& items, const cRefScope& scope, bool bKeepTestFlows) {
    for (cItemRecord& item : items) {
        PrepareCommandsForPlay(item.m_aCommand, bKeepTestFlows);
        item.Validate(scope);
    }
}

}  // namespace

// Each limit is capped relative to the stage size. For example, a width of 100 caps the left limit
// at 80 and the right limit at 99.
void cStageData::PrepareForPlay(const cDatabase& database, const cPalette& common, bool bKeepTestFlows) {
    m_nLimitLeft = std::min(m_nLimitLeft, m_nWidth - 20);
    m_nLimitRight = std::min(m_nLimitRight, m_nWidth - 1);
    m_nLimitTop = std::min(m_nLimitTop, m_nHeight - 15);
    m_nLimitBottom = std::min(m_nLimitBottom, m_nHeight - 1);
    // The derived sub-step values are recomputed from the stored level rather than taken from the
    // file.
    SetHitLevel(m_nHitLevel);
    // A music index outside the database's list becomes 0.
    RepairIndex(m_nBgm, database.m_aBgm.size(), 0);
    // Two entries keep index 1 in range, so RepairIndex can use 1 as a repair target; with a
    // single entry it falls back to 0.
    AtLeastTwoEntries(m_Palette.m_aBlock);
    AtLeastTwoEntries(m_Palette.m_aChara);
    AtLeastTwoEntries(m_Palette.m_aItem);
    // Entry 0 of a palette always means nothing, whatever the file holds.
    m_Palette.m_aBlock[0] = cBlockRecord::NoneEntry();
    m_Palette.m_aChara[0] = cCharaRecord::NoneEntry();
    m_Palette.m_aItem[0] = cItemRecord::NoneEntry();

    // Each record in list calls InheritLink with the common list and the stage's own palette list
    // of the same kind.
    auto inherit = [&](auto& list, const auto& commonList, const auto& stageList) {
        for (auto& record : list) InheritLink(record, commonList, stageList);
    };
    // Palette entries and map entries both inherit, after the none entries are set and before any
    // validation.
    for (auto* list : {&m_Palette.m_aBlock, &m_MapBlocks}) inherit(*list, common.m_aBlock, m_Palette.m_aBlock);
    for (auto* list : {&m_Palette.m_aChara, &m_StageCharas}) inherit(*list, common.m_aChara, m_Palette.m_aChara);
    for (auto* list : {&m_Palette.m_aItem, &m_MapItems}) inherit(*list, common.m_aItem, m_Palette.m_aItem);

    // The scope is built only after padding, so its counts include the added entries.
    const cRefScope scope{database, CountsOf(common), CountsOf(m_Palette)};
    PreparePaletteForPlay(m_Palette, scope, bKeepTestFlows);
    // Map blocks are validated with true, while palette blocks in PreparePaletteForPlay pass
    // false.
    for (cBlockRecord& block : m_MapBlocks) block.Validate(scope, true);
    PrepareEntries(m_StageCharas, scope, bKeepTestFlows);
    PrepareEntries(m_MapItems, scope, bKeepTestFlows);
}

// The stage's own palette comes through here; the header exposes the same step for any palette
// with its scope.
void PreparePaletteForPlay(cPalette& palette, const cRefScope& scope, bool bKeepTestFlows) {
    for (cBlockRecord& block : palette.m_aBlock) block.Validate(scope, false);
    PrepareEntries(palette.m_aChara, scope, bKeepTestFlows);
    PrepareEntries(palette.m_aItem, scope, bKeepTestFlows);
}

// The first match in m_StageCharas order wins: a character with a nonzero graphic number that is
// not computer-controlled.
const cCharaRecord* cStageData::FindHero() const {
    for (const cCharaRecord& chara : m_StageCharas)
        if (chara.m_nGraphicNo != 0 && chara.m_bComputer == 0) return &chara;
    return nullptr;
}
