#pragma once
// The progress record: the play state that a story save, the challenge
// file and a replay's start snapshot share.
#include <cstdint>
#include <string>

#include "data/PaletteRecords.h"
#include "data/Record.h"
#include "data/SystemData.h"

class cWorldMap;

inline constexpr int kClearedFlagCount = 1000;
inline constexpr int kGameVariableCount = 256;
inline constexpr int32_t kInfiniteLives = 999999;

// The hero's state carried from one stage into the next.
class cCarryChara : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;

    int32_t m_nCarryHP = 0;
    int32_t m_nCarrySP = 0;
    int32_t m_nTimeLimit = 0;
    int32_t m_nLivesLeft = 0;
    int32_t m_nBgm = 0;
    cCharaRecord m_Chara;
};

class cStageScore : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;

    int32_t m_nHighScore = 0;
    std::string m_szStageFile;
};

class cChallengeResult : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;

    int32_t m_bCleared = 0;
    int32_t m_nHighScore = 0;
};

// A local date and time as the save files store it: eight 16-bit fields.
struct SAVEDATE {
    int16_t wYear = 0, wMonth = 0, wDayOfWeek = 0, wDay = 0;
    int16_t wHour = 0, wMinute = 0, wSecond = 0, wMilliseconds = 0;
    bool operator==(const SAVEDATE&) const = default;
};

class cProgress : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;
    void AfterRead(int nReadVersion) override;
    // Fields an old file does not hold must not keep the values of the
    // record read before it: a read starts from a fresh record.
    bool Read(cRecordReader& in) override;

    // After a load: the marker back on the map and one challenge result per
    // challenge stage.
    void Normalize(const cWorldMap& worldMap, const cSystemData& system);
    // The lives after a load for play mode nPlayMode: infinite when the mode
    // has infinite lives, else a stored infinite count becomes the mode's
    // initial lives.
    void ApplyLivesRule(const cSystemData& system, int nPlayMode);
    // The state of a new game.
    void ResetForNewGame(const cWorldMap& worldMap, const cSystemData& system);
    // A new game's record without its map position and lives: every stored
    // field 0, then the lists and values a new game starts with.
    void ResetRecord();
    // The starting lives of play mode nPlayMode: infinite, or the mode's
    // lives with one of them in play.
    void SetModeLives(const cSystemData& system, int nPlayMode);
    // The current stage file; a name with "-1" in it starts a numbered series.
    void SetStageFile(const std::string& file);

    int32_t m_bCarryStored = 0;
    int32_t m_nMapX = 0, m_nMapY = 0;
    int32_t m_nValue04 = 0, m_nValue05 = 0;
    int32_t m_nStageNo = 0;
    int32_t m_nAreaNo = 0;
    int32_t m_nLives = 0, m_nLivesLeft = 0;
    int32_t m_nScore = 0, m_nTotal = 0, m_nChallengeTotal = 0;
    int32_t m_nTimeTotal = 0, m_nClearTimeTotal = 0;
    int32_t m_nHpTotal = 0, m_nSpTotal = 0;
    int32_t m_bSeries = 0;
    int32_t m_nBgmNow = 0, m_bBgmLoopNow = 1;
    int32_t m_nMapFacing = 0;
    int32_t m_bReturnPending = 0, m_nReturnX = 0, m_nReturnY = 0;
    int32_t m_nStageCounter = 1;
    int32_t m_nSaveSlot = -1;
    int32_t m_bAutoSave = 0;
    int32_t m_bRankingShown = 0, m_nRankingGenre = 0;
    int32_t m_bContinuePoint = 0, m_nContinueX = 0, m_nContinueY = 0, m_nContinueFacing = 0;
    std::string m_szStageFile;
    std::string m_szName = "aaa";

    SAVEDATE m_SaveDate;
    cVector<int32_t> m_abCarry;
    cVector<cCarryChara> m_aCarry;
    cVector<cStageScore> m_aStageScore;
    cVector<cChallengeResult> m_aChallenge;
    cVector<int32_t> m_anCleared;
    cVector<int32_t> m_anVar;
};
