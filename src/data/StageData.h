#pragma once
// One stage as its file stores it: the header settings, the ranking
// switches, five keep areas, the three stage palettes, the blocks,
// characters and items placed on the map, the background layers, the
// stage texts and the trailer.
#include <cstdint>
#include <string>

#include "data/PaletteRecords.h"

inline constexpr uint32_t STAGE_FILE_TRAILER = 123456789;
inline constexpr int kRankGenreCount = 5;
inline constexpr int kKeepAreaCount = 5;

// The three lists of a palette (a stage's own, or the common palette).
struct cPalette {
    cVector<cBlockRecord> m_aBlock;
    cVector<cCharaRecord> m_aChara;
    cVector<cItemRecord> m_aItem;
};

// Removes test-only flows (unless kept) and validates every entry of the
// palette against scope.
void PreparePaletteForPlay(cPalette& palette, const cRefScope& scope, bool bKeepTestFlows);

// Where objects leaving the view are removed: switches for the left,
// right, top and bottom side, and the distances in blocks.
class cKeepArea : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;

    int32_t m_abSide[4] = {0, 0, 0, 0};
    int32_t m_anDistance[4] = {0, 0, 0, 0};
};

class cBackgroundLayer : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;

    int32_t m_bShow = 1;
    int32_t m_bFillColour = 0;
    int32_t m_nFillColour = 16;
    int32_t m_nLayer = 0;  // 0 behind the map, 1 in front
    double m_dRateX = 0.1;
    double m_dRateY = 0.1;
    int32_t m_bAutoX = 0;
    int32_t m_bAutoY = 0;
    double m_dOffsetX = 0;
    double m_dOffsetY = 0;
    std::string m_szFile;

private:
    // Values of early layouts that are read and dropped.
    int32_t m_nSkipped1 = 0;
    int32_t m_nSkipped2 = 0;
};

class cStageText : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;

    std::string m_szText;
};

class cStageData : public cRecord {
public:
    cStageData();

    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;
    void AfterRead(int nReadVersion) override;
    // A read replaces the whole stage, starting from a new one.
    bool Read(cRecordReader& in) override;
    void Write(cRecordWriter& out) override;

    // Stores the hit-check level and derives the sub-step values from it.
    // A level outside 1..19 is clamped with a report line.
    void SetHitLevel(int nLevel);

    // The fix-ups after a load that make the stage ready for play: scroll
    // limits, hit level, music, at least two entries per palette, the none
    // entries, link inheritance, test-only flows and every reference
    // checked. Reading alone keeps the file's content, for the data tool.
    void PrepareForPlay(const cDatabase& database, const cPalette& common, bool bKeepTestFlows);

    // The first character that is drawn and player-controlled, or nullptr.
    const cCharaRecord* FindHero() const;

    int32_t m_nWidth = 0, m_nValue02 = 0, m_nValue03 = 0, m_nHeight = 0;
    int32_t m_bLimitLeft = 0, m_bLimitRight = 0, m_bLimitTop = 0, m_bLimitBottom = 0;
    int32_t m_nLimitLeft = 0, m_nLimitRight = 0, m_nLimitTop = 0, m_nLimitBottom = 0;
    int32_t m_nFrameRate = 60;
    int32_t m_bTimeLimit = 0, m_nTimeLimit = 200, m_nTimeWarning = 20;
    int32_t m_bAutoScrollX = 0, m_bAutoScrollY = 0, m_nAutoSpeedX = 0, m_nAutoSpeedY = 0;
    double m_dGravity = 0.4;
    int32_t m_nHitLevel = 10;
    int32_t m_nShotCheckLevel = 0;
    int32_t m_nBgm = 0, m_bBgmLoop = 0, m_bBgmContinue = 0;
    int32_t m_bDepthLayers = 1, m_bCarryIn = 0, m_bCarryOut = 0;
    int32_t m_bStatusBar = 1, m_bAutoAdvance = 0;
    int32_t m_bStartBanner1 = 0, m_bStartBanner2 = 1, m_bClearBanner = 1, m_bGameOverBanner = 1;
    int32_t m_nHeroBodyW = 16, m_nHeroBodyH = 24, m_nHeroFlyBodyW = 16, m_nHeroFlyBodyH = 16;
    int32_t m_nHeroCharaBoxW = 16, m_nHeroCharaBoxH = 24, m_nHeroFlyCharaBoxW = 16, m_nHeroFlyCharaBoxH = 16;
    int32_t m_nHeroShotBoxW = 12, m_nHeroShotBoxH = 8, m_nHeroItemBoxW = 16, m_nHeroItemBoxH = 16;
    int32_t m_bHeroBodyBottom = 1, m_bHeroFlyBodyBottom = 0;
    int32_t m_bHeroCharaBoxBottom = 1, m_bHeroFlyCharaBoxBottom = 0;
    int32_t m_anHeroBoxShow[4] = {0, 0, 0, 0};
    int32_t m_anHeroBoxColour[4] = {0, 0, 0, 0};
    int32_t m_nComBodyW = 16, m_nComBodyH = 24, m_nComFlyBodyW = 16, m_nComFlyBodyH = 16;
    int32_t m_nComCharaBoxW = 12, m_nComCharaBoxH = 24, m_nComFlyCharaBoxW = 12, m_nComFlyCharaBoxH = 16;
    int32_t m_nComShotBoxW = 30, m_nComShotBoxH = 30;
    int32_t m_bComBodyBottom = 1, m_bComFlyBodyBottom = 0;
    int32_t m_bComCharaBoxBottom = 1, m_bComFlyCharaBoxBottom = 0;
    int32_t m_nItemBoxW = 28, m_nItemBoxH = 28;
    int32_t m_nHeroShotW = 16, m_nHeroShotH = 16;
    int32_t m_nValue78 = 16, m_nValue79 = 16;
    int32_t m_nComShotW = 16, m_nComShotH = 16;
    int32_t m_nValue82 = 16, m_nValue83 = 16, m_nValue84 = 1;
    int32_t m_nOuterX = 0, m_nOuterY = 0;
    // Derived from the hit-check level (SetHitLevel); stored but recomputed.
    int32_t m_nSubSteps = 0;
    double m_dSubSteps = 0, m_dSubStepsSq = 0, m_dSpeedCap = 0, m_dGravityStep = 0, m_dSpeedCapStep = 0;
    int32_t m_nFallLimit = 0;
    int32_t m_bHitsOnScreen = 1, m_nHeroImmunity = 30, m_nHeroInvincible = 0;
    int32_t m_nComImmunity = 30, m_nComInvincible = 0;
    std::string m_szStageName;

    cVector<int32_t> m_abRankGenre;
    cKeepArea m_KeepArea[kKeepAreaCount];
    cPalette m_Palette;
    cVector<cBlockRecord> m_MapBlocks;
    cVector<cCharaRecord> m_StageCharas;
    cVector<cItemRecord> m_MapItems;
    cVector<cBackgroundLayer> m_Backgrounds;
    cVector<cStageText> m_Texts;
    int32_t m_nTrailer = static_cast<int32_t>(STAGE_FILE_TRAILER);
};
