#pragma once
// The records of the flow engine as stages and the common palette store
// them: conditions, key conditions, movement and shot parameters, commands
// and flows. Reading decodes and brings old layouts up to date; making a
// list ready for play (test-only flows, memo texts, references) is a
// separate step, so that the data tool writes back what it read.
#include <cstdint>
#include <memory>
#include <string>

#include "data/Record.h"
#include "data/RefScope.h"

class cEdCondition : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void AfterRead(int nReadVersion) override;

    uint8_t m_nKind = 0;
    int32_t m_nValue = 0;
    int32_t m_nRandMin = 0;
    int32_t m_nRandMax = 0;
    uint8_t m_nSubject = 0;  // 0 self, 1 target, 2 system
    uint8_t m_nWhich = 0;
    uint8_t m_nLeftKind = 0;
    uint8_t m_nLeftScope = 0;
    int16_t m_nIndex = 0;
    uint8_t m_nRightKind = 0;
    uint8_t m_nRightSubject = 0;
    uint8_t m_nRightWhich = 0;
    uint8_t m_nRightScope = 0;
    int16_t m_nRightIndex = 0;
    uint8_t m_nOp = 0;
    uint8_t m_bPercent = 0;
    uint8_t m_nArea = 0;

private:
    // Two 16-bit values of layouts before 110, read and dropped.
    int16_t m_nOldValue1 = 0;
    int16_t m_nOldValue2 = 0;
};

class cEdKeyCondition : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;

    uint8_t m_bMirror = 0;
    int16_t m_nHoldMin = 0;
    int16_t m_nHoldMax = 0;
    uint8_t m_bAnyHold = 0;
    uint8_t m_nKeyMode = 0;
    // Ten directions, then nine buttons: 0 ignored, 1 pressed, 2 released.
    cVector<uint8_t> m_abKey = cVector<uint8_t>(19);
};

class cEdMove : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void AfterRead(int nReadVersion) override;

    uint8_t m_nAim = 0;
    uint8_t m_nDirection = 0;
    int16_t m_nAngle = 0;
    int16_t m_nAnglePerLevel = 0;
    uint8_t m_bMirrorAngle = 0;
    uint8_t m_bMoveX = 1;
    uint8_t m_bMoveY = 1;
    int16_t m_nTargetX = 0;
    int16_t m_nTargetY = 0;
    int16_t m_nTargetDotX = 0;
    int16_t m_nTargetDotY = 0;
    uint8_t m_nCoordMode = 0;
    uint8_t m_bStopOnArrival = 1;
    uint8_t m_bHoldX = 0;
    uint8_t m_bHoldY = 0;
    uint8_t m_bMirrorX = 1;
    uint8_t m_bMirrorY = 0;
    uint8_t m_bFollowTurn = 1;
    uint8_t m_bSnap = 0;
    uint8_t m_nMoveOption1 = 0;
    uint8_t m_nSpec = 0;
    int16_t m_nSpeed = 10;
    int16_t m_nSpeedPerLevel = 0;
    int16_t m_nDistance = 0;
    int16_t m_nDistancePerLevel = 0;
    uint8_t m_nDistanceUnit = 0;
    int16_t m_nRadius = 0;
    int16_t m_nRadiusPerLevel = 0;
    uint8_t m_bHasSpeed2 = 0;
    int16_t m_nSpeed2 = 0;
    double m_fFactor = 1.0;
    uint8_t m_nMoveOption2 = 0;
};

class cEdShot : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void AfterRead(int nReadVersion) override;

    uint8_t m_nPatternCount = 0;
    uint8_t m_nPattern = 0;
    int16_t m_anPatternParam[3] = {0, 0, 0};
    uint8_t m_nPatternTarget = 0;
    uint8_t m_nDirection = 0;
    uint8_t m_bAimAtTarget = 0;
    int16_t m_nAngle = 0;
    int16_t m_nAngleStep = 0;
    uint8_t m_bMirrorAngle = 1;
    int16_t m_nSpread = 0;
    uint8_t m_bRotateRow = 0;
    uint8_t m_nVolley = 0;
    int16_t m_nOffsetX = 0;
    int16_t m_nOffsetXStep = 0;
    int16_t m_nOffsetY = 0;
    int16_t m_nOffsetYStep = 0;
    uint8_t m_bMirrorOffsetX = 1;
    uint8_t m_bMirrorOffsetY = 0;
    int16_t m_nImage = 0;
    uint8_t m_nSetting20 = 0;
    uint8_t m_bHidden = 0;
    uint8_t m_bOwnerGroup = 1;
    uint8_t m_nSummonGroup = 0;
    uint8_t m_nSetting24 = 0;
    uint8_t m_nSize = 1;
    uint8_t m_nSetting26 = 0;
    uint8_t m_nTrajectory = 0;  // the sword type for "ソード"
    int16_t m_anTrajectoryParam[3] = {0, 0, 0};
    uint8_t m_bScrollSync = 0;
    int16_t m_nSpeed = 0;
    int16_t m_nSpeedStep = 0;
    uint8_t m_bAccelerate = 0;
    int16_t m_nAccel = 0;
    int16_t m_nAccelStep = 0;
    int16_t m_nValueA = 0;
    uint8_t m_bRangeOn = 0;
    int16_t m_nValueAStep = 0;
    uint8_t m_bStopAtRange = 0;
    uint8_t m_bLifetimeOn = 0;
    int16_t m_nValueB = 0;
    int16_t m_nValueBStep = 0;
    uint8_t m_nBlockMode = 0;
    uint8_t m_nPierceChara = 0;
    uint8_t m_nPierceBlockChara = 0;
    uint8_t m_bCancellable = 0;
    uint8_t m_nCancelStrength = 0;
    int32_t m_nPower = 0;
    int16_t m_nSetting48 = 0;
    uint8_t m_nImpact = 0;
    int16_t m_nHitEffect = 0;
    uint8_t m_nDropPalette = 0;  // 0 none, 1 common, 2 stage
    int16_t m_nDropIndex = 0;
    uint8_t m_nBlockOp = 0;
    uint8_t m_bHeroBlocks = 0;
    uint8_t m_bCharaBlocks = 0;
    uint8_t m_nSummonPalette = 0;  // 0 common, 1 stage
    int16_t m_nSummonIndex = 0;
    uint8_t m_nSummonGroupMode = 0;
    uint8_t m_nSetting59 = 0;
    uint8_t m_bSummonReverse = 0;
};

class cEdFlow;

// Holds a value of a type that is not complete yet where the holder is
// declared, and copies it deeply.
template <class T>
class cDeepBox {
public:
    cDeepBox() : m_p(std::make_unique<T>()) {}
    cDeepBox(const cDeepBox& other) : m_p(std::make_unique<T>(*other.m_p)) {}
    cDeepBox(cDeepBox&&) noexcept = default;
    cDeepBox& operator=(const cDeepBox& other) {
        if (this != &other) *m_p = *other.m_p;
        return *this;
    }
    cDeepBox& operator=(cDeepBox&&) noexcept = default;
    ~cDeepBox() = default;
    T& operator*() { return *m_p; }
    const T& operator*() const { return *m_p; }

private:
    std::unique_ptr<T> m_p;
};

class cEdCommand : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;
    void AfterRead(int nReadVersion) override;

    // Database references repaired, parameters brought to the kind's count,
    // a sword's time taken from its sword type; nested flows likewise.
    void Validate(const cDatabase& database);
    // Palette references (drops, summons, items given) repaired.
    void ValidateRefs(const cRefScope& scope);

    uint8_t m_nList = 0;
    uint8_t m_nKind = 0;
    int16_t m_nTime = 0;  // tenths of a second
    int16_t m_nTimePerLevel = 0;
    uint8_t m_bNoWait = 0;
    int16_t m_nSound = 0;
    uint8_t m_bSoundIfVisible = 1;
    int16_t m_nAnime = 0;
    std::string m_szText;
    // Shared: copies of a command use the same parameters.
    std::shared_ptr<cEdMove> m_pMove;
    std::shared_ptr<cEdShot> m_pShot;
    cDeepBox<cVector<cEdFlow>> m_paFlow;  // nested flows ("フローの変更")
    cVector<int32_t> m_anParam;

    cVector<cEdFlow>& Flows() { return *m_paFlow; }
    const cVector<cEdFlow>& Flows() const { return *m_paFlow; }

private:
    void UpgradeParams(int nReadVersion);
};

class cEdFlow : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;
    void AfterRead(int nReadVersion) override;

    void Validate(const cDatabase& database);
    void ValidateRefs(const cRefScope& scope);

    uint8_t m_nId = 0;     // 0 none, 1..26 "A".."Z"
    uint8_t m_nGroup = 0;  // 0 none, 1..26 "a".."z"
    uint8_t m_bTestOnly = 0;
    uint8_t m_nCondMode = 0;
    uint8_t m_bCondLatch = 0;
    uint8_t m_nTrigger = 0;
    uint8_t m_nKeyWindow = 0;
    uint8_t m_bKeyHold = 0;
    std::string m_szMemo;
    cVector<cEdCondition> m_aCondition;
    cVector<cEdKeyCondition> m_aKeyCondition;
    cVector<cEdCommand> m_aCommand;
};

// Removes the test-only flows of the list, and those nested in its
// commands, unless test flows are kept (editor start or the System data's
// switch); clears the memo texts play never shows.
void PrepareFlowsForPlay(cVector<cEdFlow>& flows, bool bKeepTestFlows);
// The same for the flows nested in a command list.
void PrepareCommandsForPlay(cVector<cEdCommand>& commands, bool bKeepTestFlows);

// Gives every command of the list (and of the flows nested in it) its own
// copy of its movement and shot parameters, so that a copy can be repaired
// without touching the records it was copied from.
void UnshareFlows(cVector<cEdFlow>& flows);
void UnshareCommands(cVector<cEdCommand>& commands);
