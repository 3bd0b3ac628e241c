#pragma once
// The project-wide settings made in the editor ("data\System.dat"): title,
// menus, system messages and sounds, play-mode rules, display colour modes,
// the transparent colour, the font, and the table of start-up settings from
// which System.ini is defaulted. Loaded once at start-up, read-only after.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/Record.h"
#include "data/RecordFile.h"

class cMenuEntry : public cRecord {
public:
    cMenuEntry() = default;
    cMenuEntry(int32_t bEnabled, std::string szText) : m_bEnabled(bEnabled), m_szText(std::move(szText)) {}
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;

    int32_t m_bEnabled = 1;
    std::string m_szText;
};

// One item of the in-stage status display; its position in the list decides
// what it shows.
class cStatusItem : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void AfterRead(int nReadVersion) override;

    int32_t m_bShow = 1;
    int32_t m_nOption1 = 1;  // icon instead of the label
    int32_t m_nOption2 = 0;  // width of the number in 16-dot cells
    int32_t m_nOption3 = 1;  // number written over the gauge
    int32_t m_nOption4 = 0;  // low threshold of the gauge
    int32_t m_nOption5 = 0;  // the threshold is a percentage
    std::string m_szLabel;
};

// Ranking rules of one play mode: whether rankings are kept, and one switch
// per ranking genre (score, remaining time, clear time, remaining HP, SP).
class cModeRule : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;

    int32_t m_bRanking = 1;
    cVector<uint8_t> m_abRule{1, 1, 1, 1, 1};
};

// One start-up setting: its System.ini key and default.
class cIniEntry : public cRecord {
public:
    cIniEntry() = default;
    cIniEntry(std::string szKey, int32_t nValue, int32_t nType)
        : m_nValue(nValue), m_nType(nType), m_szKey(std::move(szKey)) {}
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;

    int32_t m_nValue = 0;  // integer default
    int32_t m_nType = 0;   // 0 integer setting, 1 text setting
    std::string m_szKey;
    std::string m_szText;  // text default
};

// Play modes, the index of every per-mode list.
enum ePlayMode { PLAYMODE_STORY = 0, PLAYMODE_CHALLENGE = 1, PLAYMODE_FREE = 2, PLAYMODE_REPLAY = 3 };

inline constexpr int kCarryGroupCount = 25;
inline constexpr int kSystemMessageCount = 28;
inline constexpr int kSystemSoundCount = 17;
inline constexpr int kIniEntryCount = 10;

class cSystemData : public cRecord {
public:
    // Every member starts at the defaults of a new project.
    cSystemData();

    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;
    void AfterRead(int nReadVersion) override;

    // Scene music numbers that name no Bgm database entry become 0. The
    // databases are loaded first; the data tool runs it when it knows them.
    void NormaliseSceneBgm(size_t nBgmCount);

    // Generic part, in file order.
    int32_t m_bExtraLifeOn = 0;
    int32_t m_nExtraLifeScore = 100;
    int32_t m_nSetting03 = 1;
    int32_t m_bFontFlag = 0;
    int32_t m_nFontNo = 60;
    int32_t m_nFontOption2 = 0;
    int32_t m_bTestFlowsOn = 0;
    int32_t m_bReplaySaveOn = 1;
    int32_t m_bTitleMenuImage = 1;
    int32_t m_bCarryLives = 1;
    int32_t m_bRetryMenu = 1;
    int32_t m_bShowLivesOnMap = 1;
    int32_t m_nStageCount = 40;
    int32_t m_bStageCountOn = 1;
    int32_t m_bShowScoreOnMap = 1;
    int32_t m_bShowTotalScore = 1;
    int32_t m_abKeepVars[4] = {1, 1, 1, 0};  // story, challenge, free, replay
    int32_t m_abPauseRetry[2] = {1, 1};      // story, challenge
    int32_t m_bChallengeShowScore = 1;
    int32_t m_bChallengeShowTotal = 1;
    int32_t m_nImageColorMode = 0;
    uint8_t m_byTransR = 0;
    uint8_t m_byTransG = 0;
    uint8_t m_byTransB = 0;
    int32_t m_nDiscarded = 0;  // the extra field of versions 221..259, never used
    int32_t m_nSetting29 = 0;
    int32_t m_bResizeCentred = 0;
    int32_t m_bKeepDefeated = 0;
    int32_t m_bInvincibleTint = 0;
    int32_t m_nPaletteAnimStep = 16;
    int32_t m_bPaletteAnim = 0;
    int32_t m_bTriggerOncePerFrame = 0;
    int32_t m_nSetting36 = 0;
    int32_t m_nSetting37 = 0;
    int32_t m_nSetting38 = 0;
    int32_t m_bLandWhileRising = 0;
    int32_t m_bKeepNegativeTime = 0;
    int32_t m_nSetting41 = 0;
    int32_t m_bEarlyStartTrigger = 0;
    int32_t m_nScreenColorD3D = 0;
    int32_t m_nScreenColorDD = 2;
    std::string m_szTitle;

    // Sections.
    cVector<uint8_t> m_abCarrySwitch;     // S1
    cVector<uint8_t> m_abSwitch2;         // S2
    cVector<cStatusItem> m_aStatusItem;   // S3
    cVector<int32_t> m_anModeLives;       // S4
    cVector<int32_t> m_anModeInfinite;    // S5
    cVector<cModeRule> m_aModeRule;       // S6
    cVector<std::string> m_aszMessage;    // S7
    cVector<std::string> m_aszSystemSound;  // S8
    cVector<int32_t> m_anSceneBgm;        // S9
    cVector<uint8_t> m_abSceneBgmLoop;    // S10
    cVector<cMenuEntry> m_aTitleMenu;     // S11
    cVector<cMenuEntry> m_aWorldMenu;     // S12
    cVector<cMenuEntry> m_aOptionMenu;    // S13
    cVector<std::string> m_aszRankingMode;  // S14
    cVector<cIniEntry> m_aIniEntry;       // S15

private:
    struct DefaultsTag {};
    explicit cSystemData(DefaultsTag);
    static const cSystemData& Defaults();
};

// The process-wide System data (the defaults of a new project until
// LoadSystemData succeeded).
const cSystemData& SystemData();
void SetSystemData(cSystemData systemData);

// Loads path (normally "data\System.dat") into the process-wide System data,
// normalised against the loaded Bgm database. Missing or Damaged leaves the
// process-wide data untouched; a damaged file has written its report line.
eLoadResult LoadSystemData(std::string_view path);
