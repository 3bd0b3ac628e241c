/*
 * Gives the block, character and item palette records their stored layout, their version upgrades,
 * their reference checks and their per-group copying. Each record declares its scalar fields in
 * stored order, with some declarations present only from a given file version, and then visits its
 * sections. AfterRead fills or shifts values for fields that older files lack, and Validate clears
 * or repairs indexes that point past the lists in the scope or the database. CopyGroup copies one
 * settings group, identified by its m_abFlag index, and InheritLink in the header uses it to pull
 * linked groups from another palette entry.
 */
#include "data/PaletteRecords.h"

#include <algorithm>

#include "data/Database.h"

namespace {

// Shot pictures were renumbered from 1 at version 219.
template <class T>
void UpgradeShotPicture(T& record, int v) {
    // Only files older than version 219 that use the shot sheet are changed. For example, 5
    // becomes 6 and 118 becomes 119, while 119 stays 119 because of the clamp to the last picture.
    if (v < 219 && record.m_nGraphicKind == kShotSheet)
        record.m_nGraphicNo = static_cast<int16_t>(std::min(record.m_nGraphicNo + 1, kLastShotPicture));
}

// A link beyond its palette is dropped.
template <class T>
void ValidateLink(T& record, const cRefScope& scope, size_t cPaletteCounts::*kind) {
    // The pointer to member picks which list count the link index is checked against. If the scope
    // gives no palette for the number, the link is left as is.
    const cPaletteCounts* palette = scope.Palette(record.m_nLinkPalette);
    if (palette && OutOfRange(record.m_nLinkIndex, palette->*kind)) {
        record.m_nLinkPalette = 0;
        record.m_nLinkIndex = 0;
    }
}

// A settings group was inserted at index nInserted: the entries from there
// on move up one place (the last is lost) and the new group is linked.
void InsertLinkGroup(cVector<uint8_t>& flags, size_t nInserted) {
    // Resized to the character group count first, so a shorter array from an old file has room
    // before the shift. nInserted must be below that count.
    flags.resize(cCharaRecord::kGroupCount);
    auto& items = flags.Items();
    // This moves the range [nInserted, end − 1) up one place. With nInserted 27 and 37 entries,
    // entries 27..35 go to 28..36, the old entry 36 is overwritten, and entry 27 is then set to 1.
    std::copy_backward(items.begin() + static_cast<long>(nInserted), items.end() - 1, items.end());
    items[nInserted] = 1;
}

// Condition list, mode and once flag are copied together as one settings group; blocks, characters
// and items all use it.
void CopyConditions(auto& to, const auto& from) {
    to.m_aCondition = from.m_aCondition;
    to.m_nCondMode = from.m_nCondMode;
    to.m_bCondOnce = from.m_bCondOnce;
}

}  // namespace

// ---------------------------------------------------------------------------

void cBlockRecord::RegisterFields(cFieldDeclarations& decl, int) {
    // Declarations follow the stored order, so adding or reordering one changes the file layout.
    T4_FIELD(decl, m_nLinkPalette);
    T4_FIELD(decl, m_nLinkIndex);
    T4_FIELD(decl, m_nCondMode);
    T4_FIELD(decl, m_bCondOnce);
    T4_FIELD(decl, m_nGraphicNo);
    T4_FIELD(decl, m_nGraphicKind);
    T4_FIELD(decl, m_nGraphicCell);
    T4_FIELD(decl, m_nLayer);
    T4_FIELD(decl, m_bHidden);
    T4_FIELD(decl, m_nShowMark);
    T4_FIELD(decl, m_nMark);
    T4_FIELD(decl, m_nHit);
    T4_FIELD(decl, m_nPassGroup);
    T4_FIELD(decl, m_nEffect);
    T4_FIELD(decl, m_nEffectParam);
    T4_FIELD(decl, m_nEventPalette);
    T4_FIELD(decl, m_nEventIndex);
    T4_FIELD(decl, m_bNoOverwrite);
    T4_STRING(decl, m_szText);
}

// Sections are visited after the fields, in this fixed order.
void cBlockRecord::VisitSections(cSectionVisitor& visitor, int) {
    visitor.Int16("m_nX", m_nX);
    visitor.Int16("m_nY", m_nY);
    visitor.Bytes("m_abFlag", m_abFlag);
    visitor.Records("m_aCondition", m_aCondition);
}

void cBlockRecord::AfterRead(int v) { UpgradeShotPicture(*this, v); }

void cBlockRecord::Validate(const cRefScope& scope, bool bPlaced) {
    // Block links are checked against the block count of the linked palette.
    ValidateLink(*this, scope, &cPaletteCounts::nBlock);
    if (m_nGraphicNo == 0) {  // an empty block never collides
        m_nHit = 0;
        m_bNoOverwrite = 0;
    }
    // Only placed blocks carry an event. The event index is checked against the palette's item
    // count, and when it is out of range both palette and index are cleared.
    if (bPlaced) {
        const cPaletteCounts* palette = scope.Palette(m_nEventPalette);
        if (palette && OutOfRange(m_nEventIndex, palette->nItem)) m_nEventPalette = m_nEventIndex = 0;
    }
}

// Each case number is an m_abFlag index and must stay in step with kGroupCount, which is 11 for
// cases 0..10. Any other index copies nothing.
void cBlockRecord::CopyGroup(size_t nGroup, const cBlockRecord& s) {
    switch (nGroup) {
        case 0: m_szText = s.m_szText; break;
        case 1: CopyConditions(*this, s); break;
        case 2:
            m_nGraphicKind = s.m_nGraphicKind;
            m_nGraphicNo = s.m_nGraphicNo;
            m_nGraphicCell = s.m_nGraphicCell;
            break;
        case 3: m_nLayer = s.m_nLayer; break;
        case 4: m_bHidden = s.m_bHidden; break;
        case 5:
            m_nShowMark = s.m_nShowMark;
            m_nMark = s.m_nMark;
            break;
        case 6: m_nHit = s.m_nHit; break;
        case 7: m_nPassGroup = s.m_nPassGroup; break;
        case 8:
            m_nEffect = s.m_nEffect;
            m_nEffectParam = s.m_nEffectParam;
            break;
        case 9:
            m_nEventPalette = s.m_nEventPalette;
            m_nEventIndex = s.m_nEventIndex;
            break;
        case 10: m_bNoOverwrite = s.m_bNoOverwrite; break;
        default: break;
    }
}

cBlockRecord cBlockRecord::NoneEntry() {
    cBlockRecord none;
    // Sized to the full group count with no link flags set.
    none.m_abFlag.resize(kGroupCount);
    none.m_nGraphicNo = 0;
    none.m_nHit = 1;  // validation clears it again: the entry has no graphic
    none.m_nPassGroup = 255;
    return none;
}

// ---------------------------------------------------------------------------

void cCharaRecord::RegisterFields(cFieldDeclarations& decl, int v) {
    T4_FIELD(decl, m_nLinkPalette);
    T4_FIELD(decl, m_nLinkIndex);
    T4_FIELD(decl, m_nCondMode);
    T4_FIELD(decl, m_bCondOnce);
    T4_FIELD(decl, m_nFacing);
    T4_FIELD(decl, m_nPartCount);
    T4_FIELD(decl, m_nPartOffsetX);
    T4_FIELD(decl, m_nPartStepX);
    T4_FIELD(decl, m_nPartOffsetY);
    T4_FIELD(decl, m_nPartStepY);
    T4_FIELD(decl, m_bPartMirrorX);
    T4_FIELD(decl, m_bPartMirrorY);
    T4_FIELD(decl, m_nGraphicNo);
    T4_FIELD(decl, m_nGraphicKind);
    T4_FIELD(decl, m_nGraphicCell);
    T4_FIELD(decl, m_nAnimeSet);
    T4_FIELD(decl, m_nZ);
    T4_FIELD(decl, m_bTransparent);
    T4_FIELD(decl, m_nCharaEffect);
    // Fields gated on a version are absent from older files; AfterRead gives them values for those
    // files.
    if (v >= 196) T4_FIELD(decl, m_nCharaEffectMode);
    T4_FIELD(decl, m_bCharaEffectLoop);
    T4_FIELD(decl, m_nDeathEffect);
    if (v >= 196) T4_FIELD(decl, m_nDeathEffectMode);
    T4_FIELD(decl, m_nShowMark);
    T4_FIELD(decl, m_nMark);
    T4_FIELD(decl, m_bComputer);
    T4_FIELD(decl, m_nInputNo);
    T4_FIELD(decl, m_nGroup);
    T4_FIELD(decl, m_nCharaId);
    T4_FIELD(decl, m_nFlying);
    T4_FIELD(decl, m_bFixedFacing);
    T4_FIELD(decl, m_nInvincible);
    if (v >= 285) T4_FIELD(decl, m_nInvincibleTint);
    T4_FIELD(decl, m_bBlockChara);
    T4_FIELD(decl, m_nGiant);
    if (v >= 210) T4_FIELD(decl, m_bScrollSync);
    T4_FIELD(decl, m_nSightMode);
    T4_FIELD(decl, m_nSight);
    T4_FIELD(decl, m_nMaxHP);
    T4_FIELD(decl, m_nMaxSP);
    T4_FIELD(decl, m_nStopEase);
    if (v >= 201) T4_FIELD(decl, m_nCharaBoxMode);
    T4_FIELD(decl, m_nPower);
    T4_FIELD(decl, m_nImpact);
    T4_FIELD(decl, m_nHitEffect);
    if (v >= 168) T4_FIELD(decl, m_nDefence);
    T4_FIELD(decl, m_nImpactResist);
    T4_FIELD(decl, m_nScore);
    // m_f49 is stored and copied as group 35 like any other field.
    T4_FIELD(decl, m_f49);
    T4_FIELD(decl, m_bTouchGroup);
    T4_FIELD(decl, m_nTouchGroup);
    T4_FIELD(decl, m_nActiveRange);
    T4_FIELD(decl, m_nStayActive);
    T4_STRING(decl, m_szName);
}

void cCharaRecord::VisitSections(cSectionVisitor& visitor, int) {
    visitor.Int16("m_nX", m_nX);
    visitor.Int16("m_nY", m_nY);
    visitor.Int32("m_nItemLink", m_nItemLink);
    visitor.Bytes("m_abFlag", m_abFlag);
    visitor.Records("m_aCondition", m_aCondition);
    visitor.Records("m_aFlow", m_aFlow);
}

void cCharaRecord::AfterRead(int v) {
    UpgradeShotPicture(*this, v);
    // Upgrades run oldest first because each insertion index belongs to the group layout of its
    // own version. For a file at version 160, the defence group is inserted at 27, then box mode
    // at 24, which pushes defence to 28, then scroll sync at 21, which pushes box mode to 25 and
    // defence to 29, matching the CopyGroup cases.
    if (v <= 167) {
        m_nDefence = 0;
        InsertLinkGroup(m_abFlag, 27);
    }
    if (v < 196) m_nCharaEffectMode = m_nDeathEffectMode = 0;
    if (v <= 200) {
        m_nCharaBoxMode = 0;
        InsertLinkGroup(m_abFlag, 24);
    }
    // This shifts box modes above 1 up by one, so 2 becomes 3. It affects only versions 201..205,
    // because older files already had the mode set to 0 above.
    if (v < 206 && m_nCharaBoxMode > 1) ++m_nCharaBoxMode;
    if (v < 210) {
        m_bScrollSync = 0;
        InsertLinkGroup(m_abFlag, 21);
    }
    if (v < 285) m_nInvincibleTint = 1;
}

void cCharaRecord::Validate(const cRefScope& scope) {
    const cDatabase& db = scope.database;
    ValidateLink(*this, scope, &cPaletteCounts::nChara);
    // The picture number is checked against the character image list only for graphic kind 4.
    if (m_nGraphicKind == 4) RepairIndex(m_nGraphicNo, db.m_aCharaImage.size(), 1);
    // A zero or negative size becomes 1.
    if (m_nGiant <= 0) m_nGiant = 1;
    RepairIndex(m_nAnimeSet, db.m_aAnimeSet.size(), 0);
    RepairIndex(m_nCharaEffect, db.m_aCharaEffect.size(), 0);
    RepairIndex(m_nDeathEffect, db.m_aCharaEffect.size(), 0);
    RepairIndex(m_nHitEffect, db.m_aEffect.size(), 0);
    // Each flow is checked against the database first and then against the palette scope.
    for (cEdFlow& flow : m_aFlow) {
        flow.Validate(db);
        flow.ValidateRefs(scope);
    }
}

// Case numbers are m_abFlag indexes 0..36 (kGroupCount 37) in the layout that AfterRead produces.
// Inserting a group means renumbering these cases and adding an InsertLinkGroup step.
void cCharaRecord::CopyGroup(size_t nGroup, const cCharaRecord& s) {
    switch (nGroup) {
        case 0: m_szName = s.m_szName; break;
        case 1:
            m_bComputer = s.m_bComputer;
            m_nInputNo = s.m_nInputNo;
            break;
        case 2: m_nGroup = s.m_nGroup; break;
        case 3: m_nCharaId = s.m_nCharaId; break;
        case 4: CopyConditions(*this, s); break;
        case 5: m_nFacing = s.m_nFacing; break;
        case 6: m_nPartCount = s.m_nPartCount; break;
        case 7:
            m_nPartOffsetX = s.m_nPartOffsetX;
            m_nPartStepX = s.m_nPartStepX;
            m_bPartMirrorX = s.m_bPartMirrorX;
            break;
        case 8:
            m_nPartOffsetY = s.m_nPartOffsetY;
            m_nPartStepY = s.m_nPartStepY;
            m_bPartMirrorY = s.m_bPartMirrorY;
            break;
        case 9:
            m_nGraphicKind = s.m_nGraphicKind;
            m_nGraphicNo = s.m_nGraphicNo;
            m_nGraphicCell = s.m_nGraphicCell;
            break;
        case 10: m_nAnimeSet = s.m_nAnimeSet; break;
        case 11: m_nZ = s.m_nZ; break;
        case 12: m_bTransparent = s.m_bTransparent; break;
        case 13:
            m_nCharaEffect = s.m_nCharaEffect;
            m_nCharaEffectMode = s.m_nCharaEffectMode;
            m_bCharaEffectLoop = s.m_bCharaEffectLoop;
            break;
        case 14:
            m_nDeathEffect = s.m_nDeathEffect;
            m_nDeathEffectMode = s.m_nDeathEffectMode;
            break;
        case 15:
            m_nShowMark = s.m_nShowMark;
            m_nMark = s.m_nMark;
            break;
        case 16: m_bFixedFacing = s.m_bFixedFacing; break;
        case 17: m_nFlying = s.m_nFlying; break;
        case 18:
            m_nInvincible = s.m_nInvincible;
            m_nInvincibleTint = s.m_nInvincibleTint;
            break;
        case 19: m_bBlockChara = s.m_bBlockChara; break;
        case 20: m_nGiant = s.m_nGiant; break;
        case 21: m_bScrollSync = s.m_bScrollSync; break;
        case 22:
            m_nSightMode = s.m_nSightMode;
            m_nSight = s.m_nSight;
            break;
        case 23: m_nMaxHP = s.m_nMaxHP; break;
        case 24: m_nMaxSP = s.m_nMaxSP; break;
        case 25: m_nCharaBoxMode = s.m_nCharaBoxMode; break;
        case 26: m_nPower = s.m_nPower; break;
        case 27: m_nImpact = s.m_nImpact; break;
        case 28: m_nHitEffect = s.m_nHitEffect; break;
        case 29: m_nDefence = s.m_nDefence; break;
        case 30: m_nImpactResist = s.m_nImpactResist; break;
        case 31: m_nStopEase = s.m_nStopEase; break;
        case 32:
            m_nActiveRange = s.m_nActiveRange;
            m_nStayActive = s.m_nStayActive;
            break;
        case 33:
            m_nTouchGroup = s.m_nTouchGroup;
            m_bTouchGroup = s.m_bTouchGroup;
            break;
        case 34: m_nScore = s.m_nScore; break;
        case 35: m_f49 = s.m_f49; break;
        case 36:
            m_aFlow = s.m_aFlow;
            // The flow list is never left empty after this group is copied.
            if (m_aFlow.empty()) m_aFlow.emplace_back();
            break;
        default: break;
    }
}

cCharaRecord cCharaRecord::NoneEntry() {
    cCharaRecord none;
    // Unlike the member default of −1, the none entry stores 0 here.
    none.m_nItemLink = 0;
    // Sized to all 37 groups with no link flags set.
    none.m_abFlag.resize(kGroupCount);
    none.m_nDefence = 0;
    none.m_nGraphicNo = 0;
    none.m_bComputer = 1;
    none.m_nGroup = 1;
    none.m_nZ = 3;
    none.m_bCharaEffectLoop = 1;
    none.m_nMaxHP = 10;
    none.m_nGraphicKind = 1;
    none.m_nGiant = 1;
    none.m_nStopEase = 10;
    none.m_bFixedFacing = 1;
    none.m_f49 = 1;
    return none;
}

// ---------------------------------------------------------------------------

void cItemRecord::RegisterFields(cFieldDeclarations& decl, int) {
    T4_FIELD(decl, m_nLinkPalette);
    T4_FIELD(decl, m_nLinkIndex);
    T4_FIELD(decl, m_nCondMode);
    T4_FIELD(decl, m_bCondOnce);
    // m_f05 and m_f06 are stored, copied as groups 2 and 3, and otherwise left untouched here.
    T4_FIELD(decl, m_f05);
    T4_FIELD(decl, m_f06);
    T4_FIELD(decl, m_nGraphicNo);
    T4_FIELD(decl, m_nGraphicKind);
    T4_FIELD(decl, m_nGraphicCell);
    T4_FIELD(decl, m_nZ);
    T4_FIELD(decl, m_bHidden);
    T4_FIELD(decl, m_nShowMark);
    T4_FIELD(decl, m_nMark);
    T4_FIELD(decl, m_bPickupEffect);  // stored before m_nPickup
    T4_FIELD(decl, m_nPickup);
    T4_FIELD(decl, m_nGiant);
    T4_FIELD(decl, m_nPickupSound);
    T4_STRING(decl, m_szName);
}

void cItemRecord::VisitSections(cSectionVisitor& visitor, int) {
    visitor.Int16("m_nX", m_nX);
    visitor.Int16("m_nY", m_nY);
    visitor.Bytes("m_abFlag", m_abFlag);
    visitor.Records("m_aCondition", m_aCondition);
    visitor.Records("m_aCommand", m_aCommand);
}

void cItemRecord::AfterRead(int v) { UpgradeShotPicture(*this, v); }

void cItemRecord::Validate(const cRefScope& scope) {
    // Item links are checked against the item count of the linked palette.
    ValidateLink(*this, scope, &cPaletteCounts::nItem);
    if (m_nGiant <= 0) m_nGiant = 1;
    // Each command is checked against the database and then against the palette scope.
    RepairIndex(m_nPickupSound, scope.database.m_aSound.size(), 0);
    for (cEdCommand& command : m_aCommand) {
        command.Validate(scope.database);
        command.ValidateRefs(scope);
    }
}

// Group numbers differ from the stored order: m_nPickup is group 9 and m_bPickupEffect group 10,
// although the effect flag is stored first.
void cItemRecord::CopyGroup(size_t nGroup, const cItemRecord& s) {
    switch (nGroup) {
        case 0: m_szName = s.m_szName; break;
        case 1: CopyConditions(*this, s); break;
        case 2: m_f05 = s.m_f05; break;
        case 3: m_f06 = s.m_f06; break;
        case 4:
            m_nGraphicNo = s.m_nGraphicNo;
            m_nGraphicKind = s.m_nGraphicKind;
            m_nGraphicCell = s.m_nGraphicCell;
            break;
        case 5: m_nZ = s.m_nZ; break;
        case 6: m_bHidden = s.m_bHidden; break;
        case 7:
            m_nShowMark = s.m_nShowMark;
            m_nMark = s.m_nMark;
            break;
        case 8: m_nGiant = s.m_nGiant; break;
        case 9: m_nPickup = s.m_nPickup; break;
        case 10: m_bPickupEffect = s.m_bPickupEffect; break;
        case 11: m_nPickupSound = s.m_nPickupSound; break;
        case 12: m_aCommand = s.m_aCommand; break;
        default: break;
    }
}

cItemRecord cItemRecord::NoneEntry() {
    cItemRecord none;
    // Sized to the item group count of 13 with no link flags set.
    none.m_abFlag.resize(kGroupCount);
    none.m_nGraphicKind = 2;
    none.m_nGraphicNo = 0;
    none.m_bPickupEffect = 1;
    none.m_nGiant = 1;
    none.m_nZ = 6;
    return none;
}
