/*
 * Checks how flow records are written, read back, upgraded from older format versions, repaired
 * and prepared for play. A flow holds conditions and commands, and a command may carry a shared
 * move or shot record and nested flows. Most tests use ThroughVersion to pass a record through the
 * layout of a given format version and read it back, then check which fields the upgrade changed
 * or reset. Validate and ValidateRefs run against a small cDatabase or cRefScope, and the sizes of
 * its lists decide which references count as in range. The helpers below build the commands and
 * the sample flow list that later tests change.
 */
#include <gtest/gtest.h>

#include "ByteBuilder.h"
#include "RecordRoundTrip.h"
#include "data/CommandKinds.h"
#include "data/Database.h"
#include "data/FlowRecords.h"
#include "data/RecordFile.h"

namespace {

// Both list and kind are narrowed to uint8_t, so a value above 255 would wrap. The params vector
// replaces the whole parameter list.
cEdCommand Command(int nList, int nKind, std::vector<int32_t> params = {}) {
    cEdCommand command;
    command.m_nList = static_cast<uint8_t>(nList);
    command.m_nKind = static_cast<uint8_t>(nKind);
    command.m_anParam.Items() = std::move(params);
    return command;
}

// Returns two flows and fills only the first; the second stays default so a later test can mark it
// test-only. The first flow's command list holds one of each payload: a straight move with a move
// record, a shot with a shot record, a message with 17 parameters and text, and a list-1 kind-1
// command holding one nested flow with a single wait command. Nonzero values sit at inner
// positions (condition 1, key 18, trajectory parameter 2), so a field written in the wrong place
// shows up as a difference.
cVector<cEdFlow> SampleFlows() {
    cVector<cEdFlow> flows(2);
    cEdFlow& flow = flows[0];
    flow.m_nId = 3;
    flow.m_nTrigger = 19;
    flow.m_szMemo = "memo";
    flow.m_aCondition.resize(2);
    flow.m_aCondition[1].m_nKind = 7;
    flow.m_aCondition[1].m_nRightIndex = -5;
    flow.m_aKeyCondition.resize(1);
    flow.m_aKeyCondition[0].m_abKey[18] = 2;
    cEdCommand move = Command(0, kCmdStraightMove);
    move.m_pMove = std::make_shared<cEdMove>();
    move.m_pMove->m_fFactor = 2.5;
    cEdCommand shot = Command(0, kCmdShot);
    shot.m_pShot = std::make_shared<cEdShot>();
    shot.m_pShot->m_anTrajectoryParam[2] = -7;
    cEdCommand message = Command(0, kCmdMessage, std::vector<int32_t>(17, 4));
    message.m_szText = "hello";
    cEdCommand change = Command(1, 1, {1, 2});
    change.Flows().resize(1);
    change.Flows()[0].m_aCommand.push_back(Command(0, kCmdWait));
    flow.m_aCommand = {move, shot, message, change};
    return flows;
}

}  // namespace

// After the generic round trip, spot checks confirm that the optional payloads come back as
// written. The move command keeps its move record and gains no shot record, and the list-1 command
// keeps its one nested flow.
TEST(FlowRecords, RoundTripByteForByteAndEveryTruncationFails) {
    cVector<cEdFlow> flows = SampleFlows();
    ExpectRoundTripAndTruncationsFail(flows);
    cVector<cEdFlow> back = ThroughVersion(flows, CURRENT_FORMAT_VERSION);
    ASSERT_TRUE(back[0].m_aCommand[0].m_pMove);
    EXPECT_EQ(back[0].m_aCommand[0].m_pMove->m_fFactor, 2.5);
    EXPECT_FALSE(back[0].m_aCommand[0].m_pShot);
    EXPECT_EQ(back[0].m_aCommand[3].Flows().size(), 1u);
}

TEST(FlowRecords, PresenceFlagOtherThanOneStillMeansOneRecord) {
    cVector<cEdCommand> commands{Command(0, kCmdStraightMove)};
    commands[0].m_pMove = std::make_shared<cEdMove>();
    // The single command carries a move record, so the byte after the header and its empty string
    // is the move record's presence flag.
    std::vector<uint8_t> bytes = SerializeRecordListFile(commands);
    // Version, count, field count, the 8 fields (12 bytes), string count, empty string.
    const size_t flagAt = 4 + 4 + 4 + 12 + 4 + 4;
    ASSERT_EQ(bytes[flagAt], 1);
    // flagAt adds up to 32. Writing 7 there shows that a flag of 7 is still read as a move record
    // that follows.
    bytes[flagAt] = 7;
    cVector<cEdCommand> back;
    ASSERT_TRUE(ParseRecordListFile(back, bytes));
    EXPECT_TRUE(back[0].m_pMove);
}

// Copying a command copies the move record's shared_ptr, so a change made through b shows in a.
// Flows() belongs to each copy, so clearing b's list leaves a's single flow in place.
TEST(FlowRecords, CopiedCommandsShareMoveAndShotButNotNestedFlows) {
    cEdCommand a = Command(0, kCmdStraightMove);
    a.m_pMove = std::make_shared<cEdMove>();
    a.Flows().resize(1);
    cEdCommand b = a;
    b.m_pMove->m_nSpeed = 99;
    b.Flows().clear();
    EXPECT_EQ(a.m_pMove->m_nSpeed, 99);
    EXPECT_EQ(a.Flows().size(), 1u);
}

// Each row gives the stored version, trigger and group, then the trigger and group expected after
// the upgrade. At 130, trigger 11 becomes 14, 5 becomes 7, and 4 is left alone. At 132, trigger 11
// becomes 13 instead, so one renumbering stops applying between 131 and 132. At 150 the group is
// reset to 0 for trigger 1 but kept for trigger 0. At 163 trigger 5 still becomes 7, at 164 it
// stays 5, and at 698 nothing changes.
TEST(FlowRecords, TriggerAndGroupUpgrades) {
    struct CASE {
        int nVersion, nTrigger, nGroup, nWantTrigger, nWantGroup;
    } cases[] = {
        {130, 11, 0, 14, 0}, {130, 4, 0, 4, 0}, {130, 5, 0, 7, 0}, {131, 11, 0, 14, 0},
        {132, 11, 0, 13, 0}, {150, 1, 5, 1, 0}, {150, 0, 5, 0, 5}, {163, 5, 4, 7, 4},
        {164, 5, 4, 5, 4},   {698, 19, 2, 19, 2},
    };
    for (const CASE& c : cases) {
        cEdFlow flow;
        flow.m_nTrigger = static_cast<uint8_t>(c.nTrigger);
        flow.m_nGroup = static_cast<uint8_t>(c.nGroup);
        cEdFlow back = ThroughVersion(flow, c.nVersion);
        // The version and trigger go into each failure message so that a failing row can be found.
        EXPECT_EQ(back.m_nTrigger, c.nWantTrigger) << c.nVersion << " " << c.nTrigger;
        EXPECT_EQ(back.m_nGroup, c.nWantGroup) << c.nVersion << " " << c.nTrigger;
    }
}

// Hand-built version-100 condition list. The two 16-bit values between the value and the operator
// have no field in this layout, and the reader must consume them. Otherwise op, percent and area
// would be read from their bytes. Subject, which and index do not exist in this layout, so they
// must stay 0.
TEST(FlowRecords, Version100ConditionSkipsTwoShortValues) {
    auto bytes = cByteBuilder()
                     .U32(100)
                     .U32(1)  // one condition
                     .U32(7)
                     .U8(4)
                     .S32(-9)
                     .U16(0x1111)
                     .U16(0x2222)
                     .U8(3)
                     .U8(1)
                     .U8(6)
                     .U32(0)
                     .Bytes();
    cVector<cEdCondition> list;
    ASSERT_TRUE(ParseRecordListFile(list, bytes));
    const cEdCondition& c = list[0];
    EXPECT_EQ(c.m_nKind, 4);
    EXPECT_EQ(c.m_nValue, -9);
    EXPECT_EQ(c.m_nOp, 3);
    EXPECT_EQ(c.m_bPercent, 1);
    EXPECT_EQ(c.m_nArea, 6);
    EXPECT_EQ(c.m_nSubject, 0);
    EXPECT_EQ(c.m_nWhich, 0);
    EXPECT_EQ(c.m_nIndex, 0);
}

TEST(FlowRecords, ConditionUpgrades) {
    cEdCondition status2;
    status2.m_nKind = 5;
    // Kind 5 read from version 159 becomes 7, and from 160 it is left as stored.
    EXPECT_EQ(ThroughVersion(status2, 159).m_nKind, 7);
    EXPECT_EQ(ThroughVersion(status2, 160).m_nKind, 5);

    cEdCondition status3;
    status3.m_nKind = 6;
    status3.m_nWhich = 2;
    // Kind 6 with which 2 gets op 1 when read from 160, and keeps op 0 from 161.
    EXPECT_EQ(ThroughVersion(status3, 160).m_nOp, 1);
    EXPECT_EQ(ThroughVersion(status3, 161).m_nOp, 0);

    cEdCondition status;  // both renumberings apply to a file before 168
    status.m_nKind = 4;
    status.m_nWhich = 10;
    status.m_nRightKind = 2;
    status.m_nRightWhich = 5;
    status.m_nRightSubject = 2;  // the system's statuses were not renumbered
    // Which starts at 10 and goes up by one for each renumbering that applies: both apply at 165,
    // giving 12, and only the later one at 200, giving 11. The right-hand side keeps 5 because its
    // subject is 2.
    cEdCondition back = ThroughVersion(status, 165);
    EXPECT_EQ(back.m_nWhich, 12);
    EXPECT_EQ(back.m_nRightWhich, 5);
    EXPECT_EQ(ThroughVersion(status, 200).m_nWhich, 11);

    cEdCondition distance;
    distance.m_nKind = 7;
    distance.m_nSubject = 1;
    // A distance condition with subject 1 is reset to subject 0 when read from 656, and kept from
    // 657.
    EXPECT_EQ(ThroughVersion(distance, 656).m_nSubject, 0);
    EXPECT_EQ(ThroughVersion(distance, 657).m_nSubject, 1);
}

TEST(FlowRecords, MoveAndShotUpgrades) {
    cEdMove move;
    move.m_bMirrorAngle = 1;
    move.m_nDistanceUnit = 1;
    move.m_nMoveOption1 = move.m_nMoveOption2 = 3;
    move.m_fFactor = 0.5;
    // Read from 157, the move record loses its mirror angle, distance unit and second option,
    // while the factor 0.5 survives.
    cEdMove oldMove = ThroughVersion(move, 157);
    EXPECT_EQ(oldMove.m_bMirrorAngle, 0);
    EXPECT_EQ(oldMove.m_nDistanceUnit, 0);
    EXPECT_EQ(oldMove.m_nMoveOption2, 0);
    EXPECT_EQ(oldMove.m_fFactor, 0.5);

    cEdShot shot;
    shot.m_bHeroBlocks = 1;
    shot.m_nTrajectory = 5;
    shot.m_nPierceChara = 1;
    shot.m_nPatternTarget = 2;
    shot.m_nAccel = 4;
    // Expected values after reading the shot from version 196: chara-blocks 1, scroll sync 1,
    // accel 0, pierce-block-chara 1 and pattern target 0.
    cEdShot back = ThroughVersion(shot, 196);
    EXPECT_EQ(back.m_bCharaBlocks, 1);
    EXPECT_EQ(back.m_bScrollSync, 1);
    EXPECT_EQ(back.m_nAccel, 0);
    EXPECT_EQ(back.m_nPierceBlockChara, 1);
    EXPECT_EQ(back.m_nPatternTarget, 0);
    shot.m_nTrajectory = 8;
    // Both the trajectory and the version change here, so this shows only that trajectory 8 read
    // from 211 leaves scroll sync at 0.
    EXPECT_EQ(ThroughVersion(shot, 211).m_bScrollSync, 0);
}

TEST(FlowRecords, MessageFromVersion540EndsWithSeventeenParameters) {
    cEdCommand message = Command(0, kCmdMessage, {7});
    // The message is read from 540 with a single parameter. Validate then pads the list to 17,
    // putting 1 at indices 10, 14 and 16 and 0 at the other indices checked.
    cEdCommand back = ThroughVersion(message, 540);
    cDatabase db;
    back.Validate(db);
    ASSERT_EQ(back.m_anParam.size(), 17u);
    EXPECT_EQ(back.m_anParam[10], 1);
    for (int i : {11, 12, 13, 15}) EXPECT_EQ(back.m_anParam[i], 0) << i;
    EXPECT_EQ(back.m_anParam[14], 1);
    EXPECT_EQ(back.m_anParam[16], 1);
}

TEST(FlowRecords, CommandUpgradesOfBothLists) {
    // "BGMの再生" is item kind 20: the rule follows it into the item list.
    EXPECT_EQ(ThroughVersion(Command(1, 20, {5}), 165).m_anParam.Items(), (std::vector<int32_t>{5, 1}));
    // Set-target at 188: the three parameters become ten. A zero goes in after the second
    // parameter, and six zeros are added at the end.
    EXPECT_EQ(ThroughVersion(Command(0, kCmdSetTarget, {1, 2, 3}), 188).m_anParam.Items(),
              (std::vector<int32_t>{1, 2, 0, 3, 0, 0, 0, 0, 0, 0}));
    // Character effect at 194: a zero goes in after the first parameter and the list stays three
    // long, so the stored 6 is dropped.
    EXPECT_EQ(ThroughVersion(Command(0, kCmdCharaEffect, {4, 5, 6}), 194).m_anParam.Items(),
              (std::vector<int32_t>{4, 0, 5}));
    // Summons lost their parameters in the character list only.
    EXPECT_TRUE(ThroughVersion(Command(0, kCmdSummonChara, {4}), 202).m_anParam.empty());
    std::vector<int32_t> status(18);
    status[4] = 5;
    // Item-list kinds are the shared command constants minus kItemKindOffset. Read from 202,
    // status parameter 4 goes from 5 to 6.
    EXPECT_EQ(ThroughVersion(Command(1, kCmdStatus - kItemKindOffset, status), 202).m_anParam[4], 6);
    // Graphic parameter 1 read from 218: 119 is kept and 50 becomes 51, the same rule the block
    // test applies to shot pictures.
    EXPECT_EQ(ThroughVersion(Command(0, kCmdGraphic, {3, 119, 0}), 218).m_anParam[1], 119);
    EXPECT_EQ(ThroughVersion(Command(0, kCmdGraphic, {3, 50, 0}), 218).m_anParam[1], 51);

    cEdCommand charge = Command(0, kCmdChargeMove);
    charge.m_pMove = std::make_shared<cEdMove>();
    charge.m_pMove->m_nAngle = 45;
    // A charge move read from 513 has its angle zeroed and mirror angle set; from 514 the angle 45
    // is kept.
    cEdCommand back = ThroughVersion(charge, 513);
    EXPECT_EQ(back.m_pMove->m_nAngle, 0);
    EXPECT_EQ(back.m_pMove->m_bMirrorAngle, 1);
    EXPECT_EQ(ThroughVersion(charge, 514).m_pMove->m_nAngle, 45);
}

// The database sizes decide what is in range: three anime and anime-set entries, one sound (its
// none entry), and sword type 1 with three frames of time 4000.
TEST(FlowRecords, ValidateRepairsDatabaseReferences) {
    cDatabase db;
    db.m_aAnime.resize(3);
    db.m_aAnimeSet.resize(3);
    db.m_aSound.resize(1);  // only the none entry
    db.m_aSwordType.resize(2);
    db.m_aSwordType[1].m_aFrame.resize(3);
    for (cDbSwordFrame& frame : db.m_aSwordType[1].m_aFrame) frame.m_nTime = 4000;

    cEdCommand anime = Command(0, kCmdAnime, {3});
    anime.m_nAnime = 3;
    // Anime 3 is past the end of three entries and is reset to 0, while parameter 0 goes from 3 to
    // 1.
    anime.Validate(db);
    EXPECT_EQ(anime.m_nAnime, 0);
    EXPECT_EQ(anime.m_anParam[0], 1);

    cEdCommand set = Command(1, kCmdAnimeSet - kItemKindOffset, {-1});
    // A negative anime-set index becomes 0.
    set.Validate(db);
    EXPECT_EQ(set.m_anParam[0], 0);

    // 1 would be past the end of a database holding only its none entry.
    cEdCommand sound = Command(0, kCmdSound, {2});
    sound.Validate(db);
    EXPECT_EQ(sound.m_anParam[0], 0);

    cEdCommand sword = Command(0, kCmdSword);
    // With trajectory 1 and this sword type, Validate sets the time to 9999. Changing the
    // trajectory to 9 then resets both the trajectory and the time to 0.
    sword.m_nTime = 5;
    sword.m_pShot = std::make_shared<cEdShot>();
    sword.m_pShot->m_nTrajectory = 1;
    sword.Validate(db);
    EXPECT_EQ(sword.m_nTime, 9999);
    sword.m_pShot->m_nTrajectory = 9;
    sword.Validate(db);
    EXPECT_EQ(sword.m_pShot->m_nTrajectory, 0);
    EXPECT_EQ(sword.m_nTime, 0);

    // Kind 200 in the character list is unknown to Validate, which empties its parameters.
    cEdCommand unknown = Command(0, 200, {1, 2});
    unknown.Validate(db);
    EXPECT_TRUE(unknown.m_anParam.empty());
}

TEST(FlowRecords, ValidateRefsRepairsPaletteReferences) {
    cDatabase db;
    // The scope sizes below decide the expected repairs. Drop palette 1 with index 3 is reset to
    // palette 0 with index 0. Summon index 7 in palette 0 becomes 1, and summon index -2 in
    // palette 1 becomes 0.
    cRefScope scope{db, {3, 3, 3}, {1, 5, 1}};
    cEdCommand shot = Command(0, kCmdShot);
    shot.m_pShot = std::make_shared<cEdShot>();
    shot.m_pShot->m_nDropPalette = 1;
    shot.m_pShot->m_nDropIndex = 3;
    shot.ValidateRefs(scope);
    EXPECT_EQ(shot.m_pShot->m_nDropPalette, 0);
    EXPECT_EQ(shot.m_pShot->m_nDropIndex, 0);

    cEdCommand summon = Command(0, kCmdSummonBlock);
    summon.m_pShot = std::make_shared<cEdShot>();
    summon.m_pShot->m_nSummonPalette = 0;
    summon.m_pShot->m_nSummonIndex = 7;
    summon.ValidateRefs(scope);
    EXPECT_EQ(summon.m_pShot->m_nSummonIndex, 1);
    summon.m_pShot->m_nSummonPalette = 1;  // the stage palette has only its none block
    summon.m_pShot->m_nSummonIndex = -2;
    summon.ValidateRefs(scope);
    EXPECT_EQ(summon.m_pShot->m_nSummonIndex, 0);

    // The get-item command sits inside a nested flow. Its parameter 1 going from 3 to 1 shows that
    // ValidateRefs reaches into each command's Flows().
    cEdCommand give = Command(1, kCmdGetItem - kItemKindOffset, {0, 3});
    cEdFlow holder;
    holder.m_aCommand.push_back(give);
    cEdCommand change = Command(1, 1, {0, 0});
    change.Flows().push_back(holder);
    change.ValidateRefs(scope);
    EXPECT_EQ(change.Flows()[0].m_aCommand[0].m_anParam[1], 1);
}

// The second top-level flow and the nested flow are marked test-only. Passing true keeps both and
// still clears the memo. Passing false removes the top-level test-only flow and empties the nested
// list. The memo is not checked in the false case.
TEST(FlowRecords, TestOnlyFlowsLeaveUnlessKept) {
    cVector<cEdFlow> flows = SampleFlows();
    flows[1].m_bTestOnly = 1;
    flows[0].m_aCommand[3].Flows()[0].m_bTestOnly = 1;
    cVector<cEdFlow> kept = flows;
    PrepareFlowsForPlay(kept, true);
    EXPECT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].m_aCommand[3].Flows().size(), 1u);
    EXPECT_EQ(kept[0].m_szMemo, "");
    PrepareFlowsForPlay(flows, false);
    EXPECT_EQ(flows.size(), 1u);
    EXPECT_TRUE(flows[0].m_aCommand[3].Flows().empty());
}
