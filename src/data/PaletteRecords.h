#pragma once
// Block, character and item records: the entries of the stage and common
// palettes and the blocks, characters and items placed on a stage. Entry 0
// of every palette is the "none" entry.
#include <cstdint>
#include <string>

#include "data/FlowRecords.h"
#include "data/RefScope.h"

// Palette numbers of links, drops and block events.
enum ePaletteRef : int { kNoPalette = 0, kCommonPalette = 1, kStagePalette = 2 };

// Graphic sheet of "ショット", whose numbers end at 119.
inline constexpr int kShotSheet = 3;
inline constexpr int kLastShotPicture = 119;

class cBlockRecord : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;
    void AfterRead(int nReadVersion) override;

    // bPlaced: a block on the map, whose block event is checked as well.
    void Validate(const cRefScope& scope, bool bPlaced);
    // Copies the settings group nGroup (an m_abFlag index) from source.
    void CopyGroup(size_t nGroup, const cBlockRecord& source);
    static cBlockRecord NoneEntry();
    static constexpr size_t kGroupCount = 11;

    int8_t m_nLinkPalette = 0;
    int16_t m_nLinkIndex = 0;
    int8_t m_nCondMode = 0;
    int8_t m_bCondOnce = 0;
    int16_t m_nGraphicNo = 0;
    int8_t m_nGraphicKind = 0;
    int16_t m_nGraphicCell = 0;
    int8_t m_nLayer = 0;
    int8_t m_bHidden = 0;
    int8_t m_nShowMark = 0;
    int16_t m_nMark = 0;
    int8_t m_nHit = 0;  // 0 passes, 1 collides, 2 kills the hero
    uint8_t m_nPassGroup = 255;
    int8_t m_nEffect = 0;
    int32_t m_nEffectParam = 0;
    int8_t m_nEventPalette = 0;
    int16_t m_nEventIndex = 0;
    int8_t m_bNoOverwrite = 0;
    std::string m_szText;
    int16_t m_nX = 0;
    int16_t m_nY = 0;
    cVector<uint8_t> m_abFlag;
    cVector<cEdCondition> m_aCondition;
};

class cCharaRecord : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;
    void AfterRead(int nReadVersion) override;

    void Validate(const cRefScope& scope);
    void CopyGroup(size_t nGroup, const cCharaRecord& source);
    static cCharaRecord NoneEntry();
    static constexpr size_t kGroupCount = 37;

    int8_t m_nLinkPalette = 0;
    int16_t m_nLinkIndex = 0;
    int8_t m_nCondMode = 0;
    int8_t m_bCondOnce = 0;
    int8_t m_nFacing = 0;
    int8_t m_nPartCount = 0;
    int16_t m_nPartOffsetX = 0;
    int16_t m_nPartStepX = 0;
    int16_t m_nPartOffsetY = 0;
    int16_t m_nPartStepY = 0;
    int8_t m_bPartMirrorX = 0;
    int8_t m_bPartMirrorY = 0;
    int16_t m_nGraphicNo = 0;
    int8_t m_nGraphicKind = 0;
    int16_t m_nGraphicCell = 0;
    int16_t m_nAnimeSet = 0;
    int8_t m_nZ = 0;
    int8_t m_bTransparent = 0;
    int16_t m_nCharaEffect = 0;
    int8_t m_nCharaEffectMode = 0;
    int8_t m_bCharaEffectLoop = 0;
    int16_t m_nDeathEffect = 0;
    int8_t m_nDeathEffectMode = 0;
    int8_t m_nShowMark = 0;
    int16_t m_nMark = 0;
    int8_t m_bComputer = 0;
    int8_t m_nInputNo = 0;
    int8_t m_nGroup = 0;
    int8_t m_nCharaId = 0;
    int8_t m_nFlying = 0;
    int8_t m_bFixedFacing = 0;
    int8_t m_nInvincible = 0;
    int8_t m_nInvincibleTint = 0;
    int8_t m_bBlockChara = 0;
    int8_t m_nGiant = 0;
    int8_t m_bScrollSync = 0;
    int8_t m_nSightMode = 0;
    int8_t m_nSight = 0;
    int32_t m_nMaxHP = 0;
    int32_t m_nMaxSP = 0;
    int16_t m_nStopEase = 0;
    int8_t m_nCharaBoxMode = 0;
    int32_t m_nPower = 0;
    int8_t m_nImpact = 0;
    int16_t m_nHitEffect = 0;
    int32_t m_nDefence = 0;
    int8_t m_nImpactResist = 0;
    int32_t m_nScore = 0;
    int8_t m_f49 = 0;
    int8_t m_bTouchGroup = 0;
    int16_t m_nTouchGroup = 0;
    int8_t m_nActiveRange = 0;
    int8_t m_nStayActive = 0;
    std::string m_szName;
    int16_t m_nX = 0;
    int16_t m_nY = 0;
    int32_t m_nItemLink = -1;  // index among the stage's placed items, -1 none
    cVector<uint8_t> m_abFlag;
    cVector<cEdCondition> m_aCondition;
    cVector<cEdFlow> m_aFlow;
};

class cItemRecord : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;
    void AfterRead(int nReadVersion) override;

    void Validate(const cRefScope& scope);
    void CopyGroup(size_t nGroup, const cItemRecord& source);
    static cItemRecord NoneEntry();
    static constexpr size_t kGroupCount = 13;

    int8_t m_nLinkPalette = 0;
    int16_t m_nLinkIndex = 0;
    int8_t m_nCondMode = 0;
    int8_t m_bCondOnce = 0;
    int16_t m_f05 = 0;
    int16_t m_f06 = 0;
    int16_t m_nGraphicNo = 0;
    int8_t m_nGraphicKind = 0;
    int16_t m_nGraphicCell = 0;
    int8_t m_nZ = 0;
    int8_t m_bHidden = 0;
    int8_t m_nShowMark = 0;
    int16_t m_nMark = 0;
    int8_t m_bPickupEffect = 0;
    int8_t m_nPickup = 0;  // 0 taken away, 1 stays, 2 never picked up
    int8_t m_nGiant = 0;
    int16_t m_nPickupSound = 0;
    std::string m_szName;
    int16_t m_nX = 0;
    int16_t m_nY = 0;
    cVector<uint8_t> m_abFlag;
    cVector<cEdCondition> m_aCondition;
    cVector<cEdCommand> m_aCommand;  // the item command list, run when taken
};

// Entry counts of a palette's three lists.
template <class Palette>
cPaletteCounts CountsOf(const Palette& palette) {
    return {palette.m_aBlock.size(), palette.m_aChara.size(), palette.m_aItem.size()};
}

// Pulls the linked groups from the entry the record links to (common or
// stage list of the same kind). A link past its list is dropped.
template <class T>
void InheritLink(T& record, const cVector<T>& common, const cVector<T>& stage) {
    if (record.m_nLinkIndex == 0 || record.m_nLinkPalette == kNoPalette) return;
    const cVector<T>* source = record.m_nLinkPalette == kCommonPalette  ? &common
                               : record.m_nLinkPalette == kStagePalette ? &stage
                                                                        : nullptr;
    if (!source) return;  // any other palette value links the record to itself
    if (!source->InRange(record.m_nLinkIndex)) {
        record.m_nLinkPalette = kNoPalette;
        return;
    }
    const T& from = (*source)[record.m_nLinkIndex];
    for (size_t i = 0; i < record.m_abFlag.size() && i < T::kGroupCount; ++i)
        if (record.m_abFlag.Items()[i]) record.CopyGroup(i, from);
}
