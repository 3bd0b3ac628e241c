/*
 * Reads, upgrades and resets the saved play progress, along with its carried characters, stage
 * scores and challenge results. Read first resets the record to a fresh one, so fields that an
 * older file lacks keep their fresh values unless AfterRead sets them. Normalize then fits the map
 * position and the challenge list to the loaded world map and system data. ResetRecord zeroes
 * every declared field for a new game, and ResetForNewGame adds the start position and the
 * story-mode lives. ApplyLivesRule and SetModeLives turn the system's per-mode lives and
 * infinite-lives switches into the two lives counters.
 */
#include "data/Progress.h"

#include <algorithm>
#include <cstring>

#include "data/SystemData.h"
#include "data/WorldMap.h"

void cCarryChara::RegisterFields(cFieldDeclarations& decl, int) {
    T4_FIELD(decl, m_nCarryHP);
    T4_FIELD(decl, m_nCarrySP);
    T4_FIELD(decl, m_nTimeLimit);
    T4_FIELD(decl, m_nLivesLeft);
    T4_FIELD(decl, m_nBgm);
}

void cCarryChara::VisitSections(cSectionVisitor& visitor, int) { visitor.Record("m_Chara", m_Chara); }

void cStageScore::RegisterFields(cFieldDeclarations& decl, int) {
    T4_FIELD(decl, m_nHighScore);
    T4_STRING(decl, m_szStageFile);
}

void cChallengeResult::RegisterFields(cFieldDeclarations& decl, int) {
    T4_FIELD(decl, m_bCleared);
    T4_FIELD(decl, m_nHighScore);
}

void cProgress::RegisterFields(cFieldDeclarations& decl, int v) {
    T4_FIELD(decl, m_bCarryStored);
    T4_FIELD(decl, m_nMapX);
    T4_FIELD(decl, m_nMapY);
    T4_FIELD(decl, m_nValue04);
    T4_FIELD(decl, m_nValue05);
    T4_FIELD(decl, m_nStageNo);
    T4_FIELD(decl, m_nAreaNo);
    T4_FIELD(decl, m_nLives);
    T4_FIELD(decl, m_nLivesLeft);
    T4_FIELD(decl, m_nScore);
    T4_FIELD(decl, m_nTotal);
    T4_FIELD(decl, m_nChallengeTotal);
    T4_FIELD(decl, m_nTimeTotal);
    T4_FIELD(decl, m_nClearTimeTotal);
    // Gated fields exist only in files from that version on. The continue fields at 678 and 679
    // get no AfterRead value, so older files keep the fresh record's values for them.
    if (v >= 182) {
        T4_FIELD(decl, m_nHpTotal);
        T4_FIELD(decl, m_nSpTotal);
    }
    T4_FIELD(decl, m_bSeries);
    T4_FIELD(decl, m_nBgmNow);
    if (v >= 166) T4_FIELD(decl, m_bBgmLoopNow);
    if (v >= 194) T4_FIELD(decl, m_nMapFacing);
    if (v >= 190) T4_FIELD(decl, m_bReturnPending);
    if (v >= 191) {
        T4_FIELD(decl, m_nReturnX);
        T4_FIELD(decl, m_nReturnY);
    }
    T4_FIELD(decl, m_nStageCounter);
    T4_FIELD(decl, m_nSaveSlot);
    if (v >= 169) T4_FIELD(decl, m_bAutoSave);
    T4_FIELD(decl, m_bRankingShown);
    T4_FIELD(decl, m_nRankingGenre);
    if (v >= 678) {
        T4_FIELD(decl, m_bContinuePoint);
        T4_FIELD(decl, m_nContinueX);
        T4_FIELD(decl, m_nContinueY);
    }
    if (v >= 679) T4_FIELD(decl, m_nContinueFacing);
    T4_STRING(decl, m_szStageFile);
    T4_STRING(decl, m_szName);
}

void cProgress::VisitSections(cSectionVisitor& visitor, int v) {
    visitor.Int16("m_SaveDate.wYear", m_SaveDate.wYear);
    visitor.Int16("m_SaveDate.wMonth", m_SaveDate.wMonth);
    visitor.Int16("m_SaveDate.wDayOfWeek", m_SaveDate.wDayOfWeek);
    visitor.Int16("m_SaveDate.wDay", m_SaveDate.wDay);
    visitor.Int16("m_SaveDate.wHour", m_SaveDate.wHour);
    visitor.Int16("m_SaveDate.wMinute", m_SaveDate.wMinute);
    visitor.Int16("m_SaveDate.wSecond", m_SaveDate.wSecond);
    visitor.Int16("m_SaveDate.wMilliseconds", m_SaveDate.wMilliseconds);
    // Files up to version 500 have no carry switches; AfterRead sets them all to 1 instead.
    if (v > 500) visitor.Ints("m_abCarry", m_abCarry);
    visitor.Records("m_aCarry", m_aCarry);
    visitor.Records("m_aStageScore", m_aStageScore);
    visitor.Records("m_aChallenge", m_aChallenge);
    visitor.Ints("m_anCleared", m_anCleared);
    visitor.Ints("m_anVar", m_anVar);
}

bool cProgress::Read(cRecordReader& in) {
    *this = cProgress();
    return cRecord::Read(in);
}

void cProgress::AfterRead(int v) {
    if (v < 166) m_bBgmLoopNow = 1;
    if (v < 169) m_bAutoSave = 0;
    if (v < 182) m_nHpTotal = m_nSpTotal = 0;
    if (v < 190) m_bReturnPending = 0;
    // The return coordinates appeared at 191, one version after the pending flag, so version 190
    // files clear them as well.
    if (v <= 190) m_nReturnX = m_nReturnY = 0;
    if (v < 194) m_nMapFacing = 0;
    // Files from before the per-group carry switches carried every group.
    if (v <= 500) m_abCarry.Items().assign(kCarryGroupCount, 1);
}

void cProgress::Normalize(const cWorldMap& worldMap, const cSystemData& system) {
    // A position past the map edge falls back to the map's start cell, one axis at a time.
    if (m_nMapX >= worldMap.m_nWidth) m_nMapX = worldMap.m_nStartX;
    if (m_nMapY >= worldMap.m_nHeight) m_nMapY = worldMap.m_nStartY;
    // One challenge result per stage; a negative stage count gives an empty list.
    m_aChallenge.resize(static_cast<size_t>(std::max(0, system.m_nStageCount)));
}

namespace {
int32_t ModeValue(const cVector<int32_t>& values, int nPlayMode) {
    // A play mode outside the list gives 0, which means no infinite lives and zero lives.
    return nPlayMode >= 0 && static_cast<size_t>(nPlayMode) < values.size() ? values[nPlayMode] : 0;
}
}  // namespace

void cProgress::ApplyLivesRule(const cSystemData& system, int nPlayMode) {
    // An infinite mode sets both counters. Otherwise only a leftover infinite count is replaced
    // with the mode's lives, and m_nLives is not changed.
    if (ModeValue(system.m_anModeInfinite, nPlayMode) != 0) {
        m_nLives = m_nLivesLeft = kInfiniteLives;
    } else if (m_nLivesLeft == kInfiniteLives) {
        m_nLivesLeft = ModeValue(system.m_anModeLives, nPlayMode);
    }
}

void cProgress::ResetRecord() {
    // Every stored field starts at zero, not at a fresh record's values.
    cFieldDeclarations decl;
    // Declaring with the current version lists every stored field, so each one is zeroed as count
    // × size bytes.
    Declare(decl, CURRENT_FORMAT_VERSION);
    for (const RECORDFIELD& field : decl.Fields()) std::memset(field.pMember, 0, size_t(field.nCount) * field.nSize);
    for (const RECORDSTRING& text : decl.Strings()) text.pMember->clear();
    m_SaveDate = SAVEDATE();

    // After zeroing, the lists get their fixed sizes: no carry groups, one default carried
    // character, no variables, and only cleared flag 0 set.
    m_abCarry.Items().assign(kCarryGroupCount, 0);
    m_aCarry.Items().assign(1, cCarryChara());
    m_anCleared.Items().assign(kClearedFlagCount, 0);
    m_anCleared[0] = 1;
    m_anVar.Items().assign(kGameVariableCount, 0);
    m_aStageScore.clear();
    m_aChallenge.clear();
    m_nStageCounter = 1;
    m_nSaveSlot = -1;
    m_szName = "aaa";
}

void cProgress::SetModeLives(const cSystemData& system, int nPlayMode) {
    if (ModeValue(system.m_anModeInfinite, nPlayMode) != 0) {
        m_nLives = m_nLivesLeft = kInfiniteLives;
    } else {
        m_nLives = ModeValue(system.m_anModeLives, nPlayMode);
        // Lives left excludes the life in play, so 3 lives gives 2 left.
        m_nLivesLeft = m_nLives - 1;
    }
}

void cProgress::SetStageFile(const std::string& file) {
    m_szStageFile = file;
    // Any occurrence of "-1" counts, so a name containing "-12" also sets the series flag.
    m_bSeries = file.find("-1") != std::string::npos ? 1 : 0;
}

void cProgress::ResetForNewGame(const cWorldMap& worldMap, const cSystemData& system) {
    // The reset must come first because it zeroes the map position and the lives that are set
    // next.
    ResetRecord();
    m_nMapX = worldMap.m_nStartX;
    m_nMapY = worldMap.m_nStartY;
    SetModeLives(system, PLAYMODE_STORY);
}
