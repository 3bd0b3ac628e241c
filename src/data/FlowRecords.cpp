/*
 * Declares the versioned field layouts of flow records, upgrades old values after reading, and
 * walks flow trees recursively. Flows hold commands, and a command can hold nested flows.
 * PrepareFlowsForPlay and PrepareCommandsForPlay call each other to strip test-only flows and memo
 * texts at every depth. UnshareFlows and UnshareCommands call each other to give each command its
 * own movement and shot parameters. Validate and ValidateRefs only pass each command of a flow to
 * the command's own check.
 */
#include "data/FlowRecords.h"

#include <algorithm>

#include "data/Database.h"

void cEdCondition::RegisterFields(cFieldDeclarations& decl, int nVersion) {
    T4_FIELD(decl, m_nKind);
    T4_FIELD(decl, m_nValue);
    if (nVersion >= 110) {
        T4_FIELD(decl, m_nRandMin);
        T4_FIELD(decl, m_nRandMax);
        T4_FIELD(decl, m_nSubject);
        T4_FIELD(decl, m_nWhich);
        T4_FIELD(decl, m_nLeftKind);
        T4_FIELD(decl, m_nLeftScope);
        T4_FIELD(decl, m_nIndex);
        T4_FIELD(decl, m_nRightKind);
        T4_FIELD(decl, m_nRightSubject);
        T4_FIELD(decl, m_nRightWhich);
        T4_FIELD(decl, m_nRightScope);
        T4_FIELD(decl, m_nRightIndex);
    } else {
        T4_FIELD(decl, m_nOldValue1);
        T4_FIELD(decl, m_nOldValue2);
    }
    T4_FIELD(decl, m_nOp);
    if (nVersion >= 43) T4_FIELD(decl, m_bPercent);
    T4_FIELD(decl, m_nArea);
}

void cEdCondition::AfterRead(int v) {
    // Status numbers of the left and right side move up when a status was
    // inserted after index pivot - 1.
    auto renumberStatus = [this](int pivot) {
        if (m_nLeftKind == 0 && m_nSubject != 2 && m_nWhich >= pivot) ++m_nWhich;
        if (m_nRightKind == 2 && m_nRightSubject != 2 && m_nRightWhich >= pivot) ++m_nRightWhich;
    };
    // The kind shift runs first, so every later test sees the current numbering: a kind 5 from a
    // version 150 file becomes 7, and its subject is then cleared below.
    if (v < 160 && m_nKind >= 5) m_nKind += 2;  // two status kinds came in after kind 4
    // For files below 160 the shift leaves no kind 5 or 6, so this matches only a kind 6 as read
    // from a version 160 file.
    if (v <= 160 && m_nKind == 6 && m_nWhich == 2) m_nOp ^= 1;
    // The older insertion is applied before the newer one. In a version 150 file, left status 10
    // becomes 11 and then 12, while status 7 becomes only 8. System subjects (2) keep their
    // numbers.
    if (v < 168 && m_nKind == 4) renumberStatus(10);
    if (v < 203 && m_nKind == 4) renumberStatus(5);
    if (v < 210 && m_nKind == 5 && m_nSubject != 2 && m_nWhich >= 6) ++m_nWhich;
    if (v < 657 && m_nKind == 7) m_nSubject = 0;
}

void cEdKeyCondition::RegisterFields(cFieldDeclarations& decl, int) {
    T4_FIELD(decl, m_bMirror);
    T4_FIELD(decl, m_nHoldMin);
    T4_FIELD(decl, m_nHoldMax);
    T4_FIELD(decl, m_bAnyHold);
    T4_FIELD(decl, m_nKeyMode);
}

// The key states are read as a byte section, not as a field; the list starts with 19 entries.
void cEdKeyCondition::VisitSections(cSectionVisitor& visitor, int) { visitor.Bytes("m_abKey", m_abKey); }

void cEdMove::RegisterFields(cFieldDeclarations& decl, int nVersion) {
    T4_FIELD(decl, m_nAim);
    T4_FIELD(decl, m_nDirection);
    T4_FIELD(decl, m_nAngle);
    T4_FIELD(decl, m_nAnglePerLevel);
    if (nVersion >= 158) T4_FIELD(decl, m_bMirrorAngle);
    T4_FIELD(decl, m_bMoveX);
    T4_FIELD(decl, m_bMoveY);
    T4_FIELD(decl, m_nTargetX);
    T4_FIELD(decl, m_nTargetY);
    T4_FIELD(decl, m_nTargetDotX);
    T4_FIELD(decl, m_nTargetDotY);
    T4_FIELD(decl, m_nCoordMode);
    T4_FIELD(decl, m_bStopOnArrival);
    T4_FIELD(decl, m_bHoldX);
    T4_FIELD(decl, m_bHoldY);
    T4_FIELD(decl, m_bMirrorX);
    T4_FIELD(decl, m_bMirrorY);
    T4_FIELD(decl, m_bFollowTurn);
    T4_FIELD(decl, m_bSnap);
    if (nVersion >= 162) T4_FIELD(decl, m_nMoveOption1);
    T4_FIELD(decl, m_nSpec);
    T4_FIELD(decl, m_nSpeed);
    T4_FIELD(decl, m_nSpeedPerLevel);
    T4_FIELD(decl, m_nDistance);
    T4_FIELD(decl, m_nDistancePerLevel);
    if (nVersion >= 159) T4_FIELD(decl, m_nDistanceUnit);
    T4_FIELD(decl, m_nRadius);
    T4_FIELD(decl, m_nRadiusPerLevel);
    T4_FIELD(decl, m_bHasSpeed2);
    T4_FIELD(decl, m_nSpeed2);
    T4_FIELD(decl, m_fFactor);
    if (nVersion >= 162) T4_FIELD(decl, m_nMoveOption2);
}

// Fields that the file's version predates are set to 0.
void cEdMove::AfterRead(int v) {
    if (v < 158) m_bMirrorAngle = 0;
    if (v < 159) m_nDistanceUnit = 0;
    if (v < 162) m_nMoveOption1 = m_nMoveOption2 = 0;
}

void cEdShot::RegisterFields(cFieldDeclarations& decl, int nVersion) {
    T4_FIELD(decl, m_nPatternCount);
    T4_FIELD(decl, m_nPattern);
    T4_FIELD(decl, m_anPatternParam);
    if (nVersion >= 671) T4_FIELD(decl, m_nPatternTarget);
    T4_FIELD(decl, m_nDirection);
    T4_FIELD(decl, m_bAimAtTarget);
    T4_FIELD(decl, m_nAngle);
    T4_FIELD(decl, m_nAngleStep);
    if (nVersion >= 158) T4_FIELD(decl, m_bMirrorAngle);
    T4_FIELD(decl, m_nSpread);
    T4_FIELD(decl, m_bRotateRow);
    T4_FIELD(decl, m_nVolley);
    T4_FIELD(decl, m_nOffsetX);
    T4_FIELD(decl, m_nOffsetXStep);
    T4_FIELD(decl, m_nOffsetY);
    T4_FIELD(decl, m_nOffsetYStep);
    T4_FIELD(decl, m_bMirrorOffsetX);
    T4_FIELD(decl, m_bMirrorOffsetY);
    T4_FIELD(decl, m_nImage);
    T4_FIELD(decl, m_nSetting20);
    T4_FIELD(decl, m_bHidden);
    T4_FIELD(decl, m_bOwnerGroup);
    T4_FIELD(decl, m_nSummonGroup);
    T4_FIELD(decl, m_nSetting24);
    T4_FIELD(decl, m_nSize);
    T4_FIELD(decl, m_nSetting26);
    T4_FIELD(decl, m_nTrajectory);
    T4_FIELD(decl, m_anTrajectoryParam);
    // The scroll switch is read from version 211 on, but AfterRead sets it from the trajectory for
    // files below 212, so a value from a 211 file is replaced.
    if (nVersion >= 211) T4_FIELD(decl, m_bScrollSync);
    T4_FIELD(decl, m_nSpeed);
    T4_FIELD(decl, m_nSpeedStep);
    if (nVersion >= 213) {
        T4_FIELD(decl, m_bAccelerate);
        T4_FIELD(decl, m_nAccel);
        T4_FIELD(decl, m_nAccelStep);
    }
    T4_FIELD(decl, m_nValueA);
    T4_FIELD(decl, m_bRangeOn);
    T4_FIELD(decl, m_nValueAStep);
    T4_FIELD(decl, m_bStopAtRange);
    T4_FIELD(decl, m_bLifetimeOn);
    T4_FIELD(decl, m_nValueB);
    T4_FIELD(decl, m_nValueBStep);
    T4_FIELD(decl, m_nBlockMode);
    T4_FIELD(decl, m_nPierceChara);
    if (nVersion >= 636) T4_FIELD(decl, m_nPierceBlockChara);
    T4_FIELD(decl, m_bCancellable);
    T4_FIELD(decl, m_nCancelStrength);
    T4_FIELD(decl, m_nPower);
    T4_FIELD(decl, m_nSetting48);
    T4_FIELD(decl, m_nImpact);
    T4_FIELD(decl, m_nHitEffect);
    T4_FIELD(decl, m_nDropPalette);
    T4_FIELD(decl, m_nDropIndex);
    T4_FIELD(decl, m_nBlockOp);
    T4_FIELD(decl, m_bHeroBlocks);
    if (nVersion >= 211) T4_FIELD(decl, m_bCharaBlocks);
    T4_FIELD(decl, m_nSummonPalette);
    T4_FIELD(decl, m_nSummonIndex);
    T4_FIELD(decl, m_nSummonGroupMode);
    T4_FIELD(decl, m_nSetting59);
    T4_FIELD(decl, m_bSummonReverse);
}

void cEdShot::AfterRead(int v) {
    // Old shots get 0 here, although a new shot's default is 1.
    if (v < 158) m_bMirrorAngle = 0;
    // The character-blocking switch is read only from version 211 on. Files from 197 to 210 keep
    // its default of 0, and older ones copy the hero switch.
    if (v < 197) m_bCharaBlocks = m_bHeroBlocks;
    // The homing paths moved with the auto-scroll before it was a switch.
    if (v < 212) m_bScrollSync = m_nTrajectory >= 4 && m_nTrajectory <= 7;
    if (v < 213) {
        m_bAccelerate = 0;
        m_nAccel = m_nAccelStep = 0;
    }
    // Before 636 a single setting covered both, so the block value copies the character value.
    if (v < 636) m_nPierceBlockChara = m_nPierceChara;
    if (v < 671) m_nPatternTarget = 0;
}

void cEdFlow::RegisterFields(cFieldDeclarations& decl, int nVersion) {
    T4_FIELD(decl, m_nId);
    T4_FIELD(decl, m_nGroup);
    T4_FIELD(decl, m_bTestOnly);
    T4_FIELD(decl, m_nCondMode);
    T4_FIELD(decl, m_bCondLatch);
    T4_FIELD(decl, m_nTrigger);
    T4_FIELD(decl, m_nKeyWindow);
    T4_FIELD(decl, m_bKeyHold);
    if (nVersion >= 676) T4_STRING(decl, m_szMemo);
}

void cEdFlow::VisitSections(cSectionVisitor& visitor, int) {
    visitor.Records("m_aCondition", m_aCondition);
    visitor.Records("m_aKeyCondition", m_aKeyCondition);
    visitor.Records("m_aCommand", m_aCommand);
}

void cEdFlow::AfterRead(int v) {
    // Triggers were inserted twice: one after 10, then two after 4.
    if (v <= 131 && m_nTrigger > 10) ++m_nTrigger;
    if (v < 163 && m_nTrigger != 0) m_nGroup = 0;
    // The steps apply in order: a trigger 11 from a version 130 file becomes 12 and then 14, while
    // a trigger 5 becomes 7.
    if (v < 164 && m_nTrigger > 4) m_nTrigger += 2;
}

// Only the commands are checked; conditions and key conditions stay as they were read.
void cEdFlow::Validate(const cDatabase& database) {
    for (cEdCommand& command : m_aCommand) command.Validate(database);
}

void cEdFlow::ValidateRefs(const cRefScope& scope) {
    for (cEdCommand& command : m_aCommand) command.ValidateRefs(scope);
}

void PrepareFlowsForPlay(cVector<cEdFlow>& flows, bool bKeepTestFlows) {
    // Removal happens before the loop, so the nested flows of removed flows are never visited.
    if (!bKeepTestFlows) std::erase_if(flows.Items(), [](const cEdFlow& flow) { return flow.m_bTestOnly != 0; });
    for (cEdFlow& flow : flows) {
        flow.m_szMemo.clear();
        PrepareCommandsForPlay(flow.m_aCommand, bKeepTestFlows);
    }
}

void PrepareCommandsForPlay(cVector<cEdCommand>& commands, bool bKeepTestFlows) {
    for (cEdCommand& command : commands) PrepareFlowsForPlay(command.Flows(), bKeepTestFlows);
}

void UnshareFlows(cVector<cEdFlow>& flows) {
    for (cEdFlow& flow : flows) UnshareCommands(flow.m_aCommand);
}

void UnshareCommands(cVector<cEdCommand>& commands) {
    for (cEdCommand& command : commands) {
        // The fresh copy replaces only this command's pointer; other commands still share the old
        // object, and a null pointer stays null.
        if (command.m_pMove) command.m_pMove = std::make_shared<cEdMove>(*command.m_pMove);
        if (command.m_pShot) command.m_pShot = std::make_shared<cEdShot>(*command.m_pShot);
        // Nested flows are walked after the command's own parameters, down to any depth.
        UnshareFlows(command.Flows());
    }
}
