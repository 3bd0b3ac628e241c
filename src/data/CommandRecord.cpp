/*
 * Implements a command record's field and section registration, the upgrade of parameters stored
 * by older file versions, and the repair of indexes. AfterRead runs UpgradeParams, which rewrites
 * the parameter layout step by step by read version. Validate sets the parameter count for the
 * kind and repairs database indexes. ValidateRefs repairs indexes that are relative to a palette.
 * Both validators recurse into the command's flows.
 */
#include <algorithm>

#include "data/CommandKinds.h"
#include "data/Database.h"
#include "data/FlowRecords.h"

void cEdCommand::RegisterFields(cFieldDeclarations& decl, int) {
    T4_FIELD(decl, m_nList);
    T4_FIELD(decl, m_nKind);
    T4_FIELD(decl, m_nTime);
    T4_FIELD(decl, m_nTimePerLevel);
    T4_FIELD(decl, m_bNoWait);
    T4_FIELD(decl, m_nSound);
    T4_FIELD(decl, m_bSoundIfVisible);
    T4_FIELD(decl, m_nAnime);
    T4_STRING(decl, m_szText);
}

void cEdCommand::VisitSections(cSectionVisitor& visitor, int) {
    visitor.Shared("m_pMove", m_pMove);
    visitor.Shared("m_pShot", m_pShot);
    // m_paFlow is dereferenced, so it must be set before sections are visited.
    visitor.Records("m_aFlow", *m_paFlow);
    visitor.Ints("m_anParam", m_anParam);
}

void cEdCommand::AfterRead(int nReadVersion) { UpgradeParams(nReadVersion); }

namespace {

// Parameter i, the vector grown when an old file stored fewer; the final
// size is set by validation.
int32_t& Param(cVector<int32_t>& params, size_t i) {
    // Grows the vector instead of failing, so an upgrade step can read a slot an old file never
    // stored.
    if (params.size() <= i) params.resize(i + 1);
    return params[static_cast<long long>(i)];
}

// The size stays count while every parameter from position on moves up one. With count 3, position
// 1 and {a,b,c}, the result is {a,value,b}.
void ResizeAndInsert(cVector<int32_t>& params, size_t count, size_t position, int32_t value) {
    params.resize(count);
    auto& items = params.Items();
    items.insert(items.begin() + static_cast<long>(position), value);
    items.pop_back();
}

// A status was inserted after index pivot.
void RenumberStatus(cVector<int32_t>& p, int pivot) {
    // A referenced status index after the pivot shifts up by one: with pivot 9, 10 becomes 11 and
    // 9 stays.
    if (Param(p, 0) == 0 && Param(p, 3) != 2 && Param(p, 4) > pivot) ++Param(p, 4);
    if (Param(p, 6) == 2 && Param(p, 12) != 2 && Param(p, 13) > pivot) ++Param(p, 13);
}

}  // namespace

// Every step tests its own version threshold, so an old file passes through all later steps in
// order. Later steps assume the layout the earlier ones produced. A message read at version 540
// gets the 545, 546, 547 and 555 steps.
void cEdCommand::UpgradeParams(int v) {
    const eCharaCommand kind = CommandKindOf(m_nList, m_nKind);
    const bool charaList = m_nList == kCharaCommandList;
    cVector<int32_t>& p = m_anParam;

    if (v < 145 && kind == kCmdStageClear) p.resize(9);
    if (v < 166 && kind == kCmdBgm) {
        p.resize(2);
        p[1] = 1;
    }
    // A file older than 168 gets this shift and the 203 shift below, one after the other.
    if (v < 168 && kind == kCmdStatus) RenumberStatus(p, 9);
    if (v < 189 && kind == kCmdSetTarget) ResizeAndInsert(p, 10, 2, 0);
    if (v < 194 && kind == kCmdPicture) ResizeAndInsert(p, 14, 6, 1);
    if (v < 195 && (kind == kCmdCharaEffect || kind == kCmdScrEffect)) ResizeAndInsert(p, 3, 1, 0);
    if (v < 203) {
        if (charaList && (kind == kCmdSummonChara || kind == kCmdSummonItem)) p.clear();
        if (charaList && kind == kCmdFlowControl) p.resize(3);
        if (kind == kCmdStatus) RenumberStatus(p, 4);
    }
    // Param has already grown the vector past index 1, so p[1] exists.
    if (v < 210 && kind == kCmdStatus2 && Param(p, 0) != 2 && Param(p, 1) > 5) ++p[1];
    // Clamped after the increment: 50 becomes 51, and 119 stays 119.
    if (v < 219 && kind == kCmdGraphic && Param(p, 0) == 3) Param(p, 1) = std::min(Param(p, 1) + 1, 119);
    if (v < 220 && charaList && kind == kCmdShot && m_pShot)
        m_pShot->m_nImage = static_cast<int16_t>(std::min(m_pShot->m_nImage + 1, 119));
    if (v < 514 && charaList && kind == kCmdChargeMove && m_pMove) {
        m_pMove->m_nAngle = m_pMove->m_nAnglePerLevel = 0;
        m_pMove->m_bMirrorAngle = 1;
    }
    if (v < 545 && kind == kCmdMessage) {
        p.resize(17);
        p[10] = 1;
    }
    if (v < 545 && kind == kCmdPicture) {
        p.resize(14);
        p[11] = 0;
    }
    // Recomputes the flag that the 545 step set to 1: it is 1 when parameter 0 is 0 or 7, else 0.
    if (v < 546 && kind == kCmdMessage) p[10] = Param(p, 0) == 0 || Param(p, 0) == 7 ? 1 : 0;
    if (v < 547 && kind == kCmdMessage) {
        p.resize(17);
        p[11] = p[12] = p[13] = 0;
        p[14] = 1;
        p[15] = 0;
    }
    if (v < 547 && kind == kCmdPicture) {
        p.resize(14);
        p[12] = p[13] = 0;
    }
    // Inclusive bound, unlike the other steps, so files at version 555 are upgraded too.
    if (v <= 555 && kind == kCmdMessage) {
        p.resize(17);
        p[16] = 1;
    }
}

namespace {

// The database a command's parameter 0 names, and what an entry past its
// end is repaired to.
struct PARAMREF {
    eCharaCommand kind;
    size_t (*count)(const cDatabase&);
    int nRepair;
};

// For each listed kind, Validate checks parameter 0 against the named database's size. Animation
// sets repair to 0; the others repair to 1.
const PARAMREF kParamRefs[] = {
    {kCmdAnimeSet, [](const cDatabase& d) { return d.m_aAnimeSet.size(); }, 0},
    {kCmdAnime, [](const cDatabase& d) { return d.m_aAnime.size(); }, 1},
    {kCmdEffect, [](const cDatabase& d) { return d.m_aEffect.size(); }, 1},
    {kCmdCharaEffect, [](const cDatabase& d) { return d.m_aCharaEffect.size(); }, 1},
    {kCmdScrEffect, [](const cDatabase& d) { return d.m_aScrEffect.size(); }, 1},
    {kCmdPicture, [](const cDatabase& d) { return d.m_aPicture.size(); }, 1},
    {kCmdSound, [](const cDatabase& d) { return d.m_aSound.size(); }, 1},
    {kCmdBgm, [](const cDatabase& d) { return d.m_aBgm.size(); }, 1},
};

// The running total is capped at 9999 on every step, so the int16_t cast cannot overflow.
int16_t SwordTime(const cDbSwordType& sword) {
    int total = 0;
    for (const cDbSwordFrame& frame : sword.m_aFrame) total = std::min(total + frame.m_nTime, 9999);
    return static_cast<int16_t>(total);
}

}  // namespace

void cEdCommand::Validate(const cDatabase& database) {
    RepairIndex(m_nAnime, database.m_aAnime.size(), 0);
    RepairIndex(m_nSound, database.m_aSound.size(), 0);
    const eCharaCommand kind = CommandKindOf(m_nList, m_nKind);
    // Cuts or grows the parameters to the kind's count. Every listed kind has at least one
    // parameter, so m_anParam[0] exists in the loop. An unknown kind gets none and matches no
    // entry.
    m_anParam.resize(CommandParamCount(kind));
    for (const PARAMREF& ref : kParamRefs)
        if (ref.kind == kind) RepairIndex(m_anParam[0], ref.count(database), ref.nRepair);
    // A sword's duration is derived from its type: the capped sum of the type's frame times, or 0
    // if the type is still out of range.
    if (kind == kCmdSword && m_pShot) {
        if (OutOfRange(m_pShot->m_nTrajectory, database.m_aSwordType.size())) m_pShot->m_nTrajectory = 0;
        m_nTime = database.m_aSwordType.InRange(m_pShot->m_nTrajectory)
                      ? SwordTime(database.m_aSwordType[m_pShot->m_nTrajectory])
                      : 0;
    }
    for (cEdFlow& flow : Flows()) flow.Validate(database);
}

void cEdCommand::ValidateRefs(const cRefScope& scope) {
    const eCharaCommand kind = CommandKindOf(m_nList, m_nKind);
    if (m_pShot && (kind == kCmdShot || kind == kCmdSword)) {
        const cPaletteCounts* palette = scope.Palette(m_pShot->m_nDropPalette);
        if (palette && OutOfRange(m_pShot->m_nDropIndex, palette->nItem)) {
            m_pShot->m_nDropPalette = 0;
            m_pShot->m_nDropIndex = 0;
        }
    }
    if (m_pShot && (kind == kCmdSummonBlock || kind == kCmdSummonChara || kind == kCmdSummonItem)) {
        // Summons number their palettes from 0 (common) instead of 1.
        const cPaletteCounts* palette = scope.Palette(m_pShot->m_nSummonPalette + 1);
        if (palette) {
            // The palette list checked depends on the summon kind.
            size_t count = kind == kCmdSummonBlock   ? palette->nBlock
                           : kind == kCmdSummonChara ? palette->nChara
                                                     : palette->nItem;
            RepairIndex(m_pShot->m_nSummonIndex, count, 1);
        }
    }
    // The size check guards both accesses. Parameter 0 is numbered from 0 like summons, hence the
    // + 1.
    if (kind == kCmdGetItem && m_anParam.size() >= 2) {
        if (const cPaletteCounts* palette = scope.Palette(m_anParam[0] + 1))
            RepairIndex(m_anParam[1], palette->nItem, 1);
    }
    for (cEdFlow& flow : Flows()) flow.ValidateRefs(scope);
}
