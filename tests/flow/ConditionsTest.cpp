/*
 * Tests for condition evaluation. Each test builds one world holding a hero, an owner computer
 * character and that owner's target. It then fills cEdCondition records through the Cond, Status
 * and WithRightStatus helpers and evaluates them with EvalCondition, or as a list with
 * EvalConditions. The checks cover operators, variable kinds, status reads with percentages and
 * narrowing, random and read right sides that are written back into the condition, missing
 * subjects, flags, states, screen tests and distance areas. DrawsSince replays the world's
 * generator so a test can count how many random draws an evaluation made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "data/Progress.h"
#include "flow/CharaStatus.h"
#include "flow/Conditions.h"
#include "flow/RandomRange.h"
#include "stage/StageWorld.h"

namespace {

// Operator codes as stored in m_nOp; code 8 is past the end and is expected to make any comparison
// false.
enum { kOpEq = 0, kOpNe, kOpGe, kOpLe, kOpGt, kOpLt, kOpDivisible, kOpNotDivisible };

// The casts narrow silently: kind and op wrap to 8 bits unsigned and index to 16 bits signed, so
// values outside those widths reach the condition changed.
cEdCondition Cond(int kind, int op, int value = 0, int index = 0) {
    cEdCondition c;
    c.m_nKind = uint8_t(kind);
    c.m_nOp = uint8_t(op);
    c.m_nValue = value;
    c.m_nIndex = int16_t(index);
    return c;
}

// "ステータス条件": status which of subject against a constant.
cEdCondition Status(int which, int op, int value, int subject = 0) {
    // Kind 4 is the status condition; the tests use subject 0 for the owner, 1 for its target and
    // 2 for system values.
    cEdCondition c = Cond(4, op, value);
    c.m_nWhich = uint8_t(which);
    c.m_nSubject = uint8_t(subject);
    return c;
}

// A right side read from a status (or a system value with subject 2).
cEdCondition WithRightStatus(cEdCondition c, int subject, int which, int index = 0) {
    // Right kind 2 reads the right side from a status instead of the constant in m_nValue; the
    // right subject uses the same numbering as the left one.
    c.m_nRightKind = 2;
    c.m_nRightSubject = uint8_t(subject);
    c.m_nRightWhich = uint8_t(which);
    c.m_nRightIndex = int16_t(index);
    return c;
}

// The hero, the owner (a computer character at x 100, y 200, 32 x 32) and
// its target, in a world of one sub-step.
struct ConditionsTest : ::testing::Test {
    // One sub-step keeps per-step conversions plain; the tests that check those conversions raise
    // it to 2 first.
    ConditionsTest() {
        stage.m_nSubSteps = 1;
        // Sized so that every Items()[n] index the tests use on the common variables exists.
        progress.m_anVar.resize(kGameVariableCount);
        world.m_pHero = std::make_unique<cPlayer>();
        // The hero needs kHeroId so that a test can point the owner's target at it by id.
        world.m_pHero->m_nId = kHeroId;
        owner = &world.AddChara(std::make_unique<cNpc>());
        target = &world.AddChara(std::make_unique<cNpc>());
        // The owner targets the second character by id; subject 1 conditions read this target.
        owner->m_nTarget = target->m_nId;
        owner->m_dX = 100;
        owner->m_dY = 200;
        owner->m_nWidth = owner->m_nHeight = 32;
        // Direction 1 is facing right, as the state and distance tests rely on.
        owner->m_nDir = 1;
    }
    // Takes the condition by value, so anything evaluation writes back into it is lost; tests that
    // check write-backs call EvalCondition on their own variable.
    bool Eval(cEdCondition c) { return EvalCondition(world, c, *owner); }
    // How many draws the generator made since state.
    int DrawsSince(uint32_t state) const {
        // Replays a copy of the generator from the saved state and compares it after 0, 1, … 7
        // draws with the world's state. One draw made gives a match at draws 1, and more than
        // seven, or no match, gives -1.
        cGameRandom replay(state);
        for (int draws = 0; draws < 8; ++draws, replay.Next())
            if (replay.State() == world.m_Random.State()) return draws;
        return -1;
    }

    // Declared before world on purpose: world is built from references to both, and members are
    // initialised in declaration order.
    cStageData stage;
    cProgress progress;
    cStageWorld world{stage, progress};
    cChara* owner = nullptr;
    cChara* target = nullptr;
};

}  // namespace

// Each case stores the left value in common variable 3 and compares it with the constant. INT_MIN
// divisible by -1 would overflow a 32-bit remainder, so the expectations require 64-bit
// arithmetic. A divisor of 0 counts as divisible.
TEST_F(ConditionsTest, OperatorsCompareIn64Bits) {
    struct {
        int left, op, right;
        bool expected;
    } cases[] = {
        {5, kOpEq, 5, true},       {5, kOpEq, 4, false},      {5, kOpNe, 4, true},
        {5, kOpGe, 5, true},       {4, kOpGe, 5, false},      {5, kOpLe, 5, true},
        {6, kOpLe, 5, false},      {6, kOpGt, 5, true},       {5, kOpGt, 5, false},
        {4, kOpLt, 5, true},       {5, kOpLt, 5, false},      {-12, kOpDivisible, 4, true},
        {-13, kOpDivisible, 4, false}, {12, kOpDivisible, -4, true}, {7, kOpDivisible, 0, true},
        {-13, kOpNotDivisible, 4, true}, {12, kOpNotDivisible, 4, false}, {7, kOpNotDivisible, 0, false},
        {INT_MIN, kOpDivisible, -1, true}, {INT_MIN, kOpNotDivisible, -1, false},
        {INT_MIN, kOpDivisible, INT_MIN, true}, {INT_MIN, kOpLt, INT_MAX, true},
        {5, 8, 5, false},  // no such operator
    };
    for (const auto& c : cases) {
        progress.m_anVar.Items()[3] = c.left;
        EXPECT_EQ(Eval(Cond(1, c.op, c.right, 3)), c.expected) << c.left << " op " << c.op << " " << c.right;
    }
}

// Kinds 1, 2 and 3 read index 5 of the common, stage and owner variables, set here to 1, 2 and 3.
// kind % 3 + 1 gives another kind's value (2, 3, 1), so each kind is shown to read only its own
// array.
TEST_F(ConditionsTest, VariableKindsReadTheirOwnVariables) {
    progress.m_anVar.Items()[5] = 1;
    world.m_anStageVar.Items()[5] = 2;
    owner->m_anVar.Items()[5] = 3;
    for (int kind = 1; kind <= 3; ++kind) {
        EXPECT_TRUE(Eval(Cond(kind, kOpEq, kind, 5))) << kind;
        EXPECT_FALSE(Eval(Cond(kind, kOpEq, kind % 3 + 1, 5))) << kind;
    }
    // Kinds 0 and 8 have no variable to read and are false.
    EXPECT_FALSE(Eval(Cond(0, kOpEq, 0)));
    EXPECT_FALSE(Eval(Cond(8, kOpEq, 0)));
}

TEST_F(ConditionsTest, ModesStopWhereTheOutcomeIsKnown) {
    // Common variable 0 holds 0, so comparing it with 1 is false.
    cEdCondition falseOne = Cond(1, kOpEq, 1, 0);
    // Common variable 0 compared with a random right side drawn from [0, 0]: always true, but it
    // costs one draw.
    cEdCondition random = Cond(4, kOpEq, 0);
    random.m_nLeftKind = 1;  // common variable 0, which is 0
    random.m_nRightKind = 1;
    random.m_nRandMin = random.m_nRandMax = 0;
    struct {
        int mode;
        bool expected;
        int draws;
    } cases[] = {{1, true, 1}, {0, false, 0}, {2, false, 0}};
    for (const auto& c : cases) {
        cVector<cEdCondition> list{falseOne, random};
        const uint32_t before = world.m_Random.State();
        EXPECT_EQ(EvalConditions(world, list, c.mode, *owner), c.expected) << c.mode;
        EXPECT_EQ(DrawsSince(before), c.draws) << c.mode;
    }
    cVector<cEdCondition> empty;
    // An empty list is true under mode 0 and false under mode 1.
    EXPECT_TRUE(EvalConditions(world, empty, 0, *owner));
    EXPECT_FALSE(EvalConditions(world, empty, 1, *owner));
}

// The percentage is taken of the maximum and rounded away from zero: 50% of 25 is 12.5, so 13
// passes and 12 fails. 50% of 11 is 5.5, so 6, which is not 5. A product that overflows 32 bits,
// or a negative one such as -150, is clamped to the HP range.
TEST_F(ConditionsTest, PercentIsOfTheMaximumRoundedAwayFromZeroAndClamped) {
    struct {
        int which, value, maxValue, op, percent;
        bool expected;
    } cases[] = {
        {1, 150, 300, kOpGe, 50, true},   {1, 149, 300, kOpGe, 50, false},
        {1, 13, 25, kOpGe, 50, true},     {1, 12, 25, kOpGe, 50, false},
        {2, 5, 10, kOpEq, 50, true},      {2, 5, 11, kOpEq, 50, false},  // 5.5 -> 6
        // 999999 x 1000000 does not fit 32 bits; clamped to the HP range.
        {1, 999999, 999999, kOpEq, 1000000, true},
        {1, 0, 300, kOpEq, -50, true},    // -150 clamped to 0
        {11, 0, 300, kOpEq, 50, true},    // "防御力": a percentage of nothing
        {11, 1, 300, kOpEq, 50, false},
    };
    for (const auto& c : cases) {
        // HP and SP get the same values so that which 1 and which 2 both see the case's numbers.
        owner->m_nHP = owner->m_nSP = c.value;
        owner->m_Record.m_nDefence = c.value;
        owner->m_nMaxHP = owner->m_nMaxSP = c.maxValue;
        cEdCondition cond = Status(c.which, c.op, c.percent);
        cond.m_bPercent = 1;
        EXPECT_EQ(Eval(cond), c.expected) << c.which << ": " << c.value << " vs " << c.percent << "% of " << c.maxValue;
    }
}

// A percentage has no maximum to work from for a variable or a system value, so 80% compares as 0.
TEST_F(ConditionsTest, PercentOfAVariableOrSystemValueIsZero) {
    progress.m_anVar.Items()[2] = 0;
    cEdCondition variable = Status(0, kOpEq, 80);
    variable.m_nLeftKind = 1;
    variable.m_nIndex = 2;
    variable.m_bPercent = 1;
    EXPECT_TRUE(Eval(variable));
    progress.m_nScore = 0;
    cEdCondition score = Status(SYSTEM_SCORE, kOpEq, 80, 2);
    score.m_bPercent = 1;
    EXPECT_TRUE(Eval(score));
}

// The constant is cut to the storage width of the left status. Chara id is signed 8-bit: 300
// becomes 44, and 200 becomes -56, so 200 >= 100 fails. Mark and stopping ease are 16-bit: 65541
// becomes 5. Power and maximum HP keep the whole constant.
TEST_F(ConditionsTest, RightSideIsNarrowedToTheLeftStatusWidth) {
    struct {
        int which, stored, op, right;
        bool expected;
    } cases[] = {
        {STATUS_CHARA_ID, 44, kOpEq, 300, true},   {STATUS_CHARA_ID, 200, kOpEq, 200, true},
        {STATUS_CHARA_ID, 200, kOpGe, 100, false},  // compared as -56 >= 100
        {STATUS_Z, 3, kOpEq, 259, true},           {STATUS_SIGHT, 10, kOpEq, 266, true},
        {STATUS_IMPACT, -5, kOpEq, 251, true},     {STATUS_IMPACT_RESIST, 4, kOpEq, -252, true},
        {STATUS_MARK, 5, kOpEq, 65541, true},      {STATUS_STOP_EASE, 100, kOpEq, 65636, true},
        {STATUS_POWER, 44, kOpEq, 300, false},     {STATUS_MAX_HP, 65541, kOpEq, 65541, true},
    };
    for (const auto& c : cases) {
        WriteCharaStatus(*owner, c.which, 0, c.stored);
        EXPECT_EQ(Eval(Status(c.which, c.op, c.right)), c.expected) << c.which << ": " << c.stored << " vs " << c.right;
    }
}

// Each status is written, read back and its range checked. Mark reads 70000 back as 4464, showing
// it is kept in 16 bits. Chara id reads 200 back unsigned, unlike the signed narrowing a condition
// applies.
TEST_F(ConditionsTest, StatusTableReadsWritesAndClamps) {
    struct {
        int which;
        int32_t written, read;
        sValueRange range;
    } cases[] = {
        {STATUS_HP, 77, 77, {0, 999999}},           {STATUS_MAX_SP, 9, 9, {0, 999999}},
        {STATUS_CHARA_ID, 200, 200, {0, 99}},       {STATUS_Z, 7, 7, {0, 7}},
        {STATUS_MARK, 70000, 70000 - 65536, {0, 119}}, {STATUS_SIGHT, 40, 40, {0, 40}},
        {STATUS_IMPACT, -20, -20, {-20, 20}},       {STATUS_IMPACT_RESIST, 255, 255, {0, 20}},
        {STATUS_STOP_EASE, 150, 150, {0, 200}},     {STATUS_SCORE, 123456, 123456, {0, 999999}},
    };
    for (const auto& c : cases) {
        WriteCharaStatus(*owner, c.which, 0, c.written);
        EXPECT_EQ(ReadCharaStatus(*owner, c.which, 0), c.read) << c.which;
        EXPECT_EQ(CharaStatusRange(c.which).nMin, c.range.nMin) << c.which;
        EXPECT_EQ(CharaStatusRange(c.which).nMax, c.range.nMax) << c.which;
    }
    WriteCharaStatus(*owner, STATUS_CHARA_VAR, 8, -5);
    EXPECT_EQ(owner->m_anVar.Items()[8], -5);
    // The clamp works in 64 bits, so four times INT_MAX still ends at the top of the range.
    EXPECT_EQ(CharaStatusRange(STATUS_CHARA_VAR).Clamp(int64_t(INT_MAX) * 4), 999999);
    EXPECT_EQ(SystemValueRange(SYSTEM_SCROLL_SPEED_X).Clamp(-1000), -480);

    // With two sub-steps and auto-scroll on, writing a scroll speed of 40 must read back as 40 and
    // leave the scroll's per-step speed at 2.0.
    stage.m_nSubSteps = 2;
    world.m_Scroll[0].SetAutoScroll(true, 10, 2);
    WriteSystemValue(world, SYSTEM_SCROLL_SPEED_X, 40);
    EXPECT_EQ(ReadSystemValue(world, SYSTEM_SCROLL_SPEED_X), 40);
    EXPECT_DOUBLE_EQ(world.m_Scroll[0].m_dAutoSpeed, 2.0);
}

TEST_F(ConditionsTest, RandomRightSideDrawsOnceAndIsStoredBack) {
    struct {
        int low, high;
    } cases[] = {{3, 3}, {-5, 20}, {20, -5}, {INT_MIN, INT_MAX}};
    for (const auto& c : cases) {
        // Computes the expected draw on a copy of the generator: the bounds are put in order and
        // the span is taken in 64 bits. INT_MIN..INT_MAX spans 2^32, which does not fit 32 bits.
        cGameRandom expected(world.m_Random.State());
        const int64_t low = std::min(c.low, c.high), high = std::max(c.low, c.high);
        const int value = int(low + expected.Next() % (high - low + 1));
        cEdCondition cond = Status(0, kOpEq, 0);
        cond.m_nLeftKind = 1;
        cond.m_nRightKind = 1;
        cond.m_nRandMin = c.low;
        cond.m_nRandMax = c.high;
        // Putting the expected draw in common variable 0 makes the condition hold only if the
        // evaluation drew exactly that value.
        progress.m_anVar.Items()[0] = value;
        EXPECT_TRUE(Eval(cond)) << c.low << ".." << c.high;
        // One draw and no more: the world's generator must end where the copy did.
        EXPECT_EQ(world.m_Random.State(), expected.State());
        EXPECT_GE(value, low);
        EXPECT_LE(value, high);
    }
    cEdCondition three = Status(0, kOpEq, 0);
    three.m_nLeftKind = 1;
    three.m_nRightKind = 1;
    three.m_nRandMin = three.m_nRandMax = 3;
    // Called directly rather than through Eval so that the drawn value written back into m_nValue
    // can be seen.
    EvalCondition(world, three, *owner);
    EXPECT_EQ(three.m_nValue, 3);
    EXPECT_EQ(RandomBetween(world, 9, 9), 9);
}

TEST_F(ConditionsTest, StatusAndVariableRightSidesAreStoredBack) {
    owner->m_nHP = 40;
    target->m_nHP = 40;
    world.m_anStageVar.Items()[4] = 40;
    // The right side comes from the target's HP; the value read, 40, is also written back into
    // m_nValue.
    cEdCondition fromTarget = WithRightStatus(Status(STATUS_HP, kOpEq, 0), 1, STATUS_HP);
    EXPECT_TRUE(EvalCondition(world, fromTarget, *owner));
    EXPECT_EQ(fromTarget.m_nValue, 40);

    cEdCondition fromStage = Status(STATUS_HP, kOpEq, 0);
    // Right kind 3 with scope 1 reads stage variable 4.
    fromStage.m_nRightKind = 3;
    fromStage.m_nRightScope = 1;
    fromStage.m_nRightIndex = 4;
    EXPECT_TRUE(EvalCondition(world, fromStage, *owner));
    EXPECT_EQ(fromStage.m_nValue, 40);

    owner->m_anVar.Items()[6] = 40;
    EXPECT_TRUE(Eval(WithRightStatus(Status(STATUS_HP, kOpEq, 0), 0, STATUS_CHARA_VAR, 6)));

    cEdCondition unknownKind = Status(STATUS_HP, kOpEq, 0);
    // An unknown right kind reads 0, which equals the owner's HP of 0.
    unknownKind.m_nRightKind = 9;
    owner->m_nHP = 0;
    EXPECT_TRUE(Eval(unknownKind));  // reads 0
}

TEST_F(ConditionsTest, MissingSubjectsAndUnknownNumbersAreFalse) {
    owner->m_nTarget = kNoObject;
    // Every case uses "not equal" against numbers that would otherwise differ, so false means the
    // evaluation gave up rather than compared. The cases are a target subject without a target, a
    // right side from the missing target, unknown status 15 on either side, and system value 5 on
    // either side.
    const cEdCondition cases[] = {
        Status(STATUS_HP, kOpNe, 12345, 1),
        WithRightStatus(Status(STATUS_HP, kOpNe, 0), 1, STATUS_HP),
        Status(15, kOpNe, 12345),
        WithRightStatus(Status(STATUS_HP, kOpNe, 0), 0, 15),
        WithRightStatus(Status(STATUS_HP, kOpNe, 0), 2, 5),
        Status(5, kOpNe, 12345, 2),
    };
    for (const cEdCondition& c : cases) EXPECT_FALSE(Eval(c));
    // A dead target is no target.
    owner->m_nTarget = target->m_nId;
    target->m_bDead = true;
    EXPECT_FALSE(Eval(Status(STATUS_HP, kOpNe, 12345, 1)));
}

TEST_F(ConditionsTest, SightAndStoppingEaseAsRightSide) {
    owner->m_Record.m_nSight = 6;
    world.m_pHero->m_Record.m_nSight = 6;
    // With subject 0 on the right, the owner's sight of 6 does not match its own sight. With
    // subject 1 and the hero as target, the hero's equal sight does match.
    EXPECT_FALSE(Eval(WithRightStatus(Status(STATUS_SIGHT, kOpEq, 0), 0, STATUS_SIGHT)));
    owner->m_nTarget = kHeroId;
    EXPECT_TRUE(Eval(WithRightStatus(Status(STATUS_SIGHT, kOpEq, 0), 1, STATUS_SIGHT)));

    stage.m_nSubSteps = 2;
    owner->m_Record.m_nStopEase = 50;
    // Reading stopping ease as a right side also sets the owner's friction; with two sub-steps, 50
    // gives 0.125.
    cEdCondition ease = WithRightStatus(Status(STATUS_STOP_EASE, kOpEq, 0), 0, STATUS_STOP_EASE);
    EXPECT_TRUE(EvalCondition(world, ease, *owner));
    EXPECT_DOUBLE_EQ(owner->m_dFriction, 0.125);
    EXPECT_EQ(ease.m_nValue, 50);
}

TEST_F(ConditionsTest, UnlimitedLivesAndTime) {
    progress.m_nLivesLeft = kInfiniteLives;
    // With unlimited lives no operator holds for lives on the left.
    for (int op = kOpEq; op <= kOpNotDivisible; ++op) EXPECT_FALSE(Eval(Status(SYSTEM_LIVES, op, 0, 2))) << op;
    // As a right side they read 0.
    cEdCondition livesRight = WithRightStatus(Status(0, kOpEq, 0), 2, SYSTEM_LIVES);
    livesRight.m_nLeftKind = 1;
    // As a right side unlimited lives read 0, which matches common variable 0, still 0.
    EXPECT_TRUE(Eval(livesRight));

    world.m_bNoTimeLimit = true;
    world.m_nTime = 999;
    // Without a time limit the time still reads its value on the left, but 0 as a right side.
    EXPECT_TRUE(Eval(Status(SYSTEM_TIME, kOpEq, 999, 2)));
    cEdCondition timeRight = WithRightStatus(Status(0, kOpEq, 0), 2, SYSTEM_TIME);
    timeRight.m_nLeftKind = 1;
    EXPECT_TRUE(Eval(timeRight));

    world.m_bNoTimeLimit = false;
    world.m_nTime = 120;
    progress.m_nLivesLeft = 3;
    progress.m_anVar.Items()[0] = 120;
    EXPECT_TRUE(Eval(timeRight));
    EXPECT_TRUE(Eval(Status(SYSTEM_LIVES, kOpEq, 3, 2)));
    // The scroll speed system value is read from the stage's auto speed.
    stage.m_nAutoSpeedY = -30;
    EXPECT_TRUE(Eval(Status(SYSTEM_SCROLL_SPEED_Y, kOpEq, -30, 2)));
}

TEST_F(ConditionsTest, StatusFlags) {
    target->m_bTransparent = true;
    target->m_bFixedFacing = true;
    target->m_bFlying = true;
    target->m_nFlyHit = 2;
    target->m_nInvincible = 2;
    target->m_nGiant = 4;
    target->m_bScrollSync = true;
    world.m_Scroll[1].m_bAuto = true;
    struct {
        int subject, which, value;
        bool expected;
    } cases[] = {
        {1, 1, 1, true},  {1, 2, 1, true},  {1, 3, 3, true},  {1, 4, 2, true}, {1, 5, 4, true},
        {1, 6, 1, true},  {0, 1, 0, true},  {0, 3, 0, true},  {0, 5, 1, true}, {2, 0, 0, true},
        {2, 1, 1, true},  {1, 0, 0, false}, {1, 7, 0, false}, {2, 2, 0, false},
    };
    for (const auto& c : cases) {
        // Kind 5 compares a flag with the number held in the index field rather than m_nValue.
        cEdCondition cond = Cond(5, kOpEq, 0, c.value);
        cond.m_nSubject = uint8_t(c.subject);
        cond.m_nWhich = uint8_t(c.which);
        EXPECT_EQ(Eval(cond), c.expected) << c.subject << "/" << c.which;
    }
    owner->m_nTarget = kNoObject;
    // Without a target even "not equal" is false.
    cEdCondition noTarget = Cond(5, kOpNe, 0, 99);
    noTarget.m_nSubject = 1;
    noTarget.m_nWhich = 1;
    EXPECT_FALSE(Eval(noTarget));
}

TEST_F(ConditionsTest, States) {
    struct {
        const char* what;
        void (*set)(cChara&);
        int which;
        bool expected;
    } cases[] = {
        {"facing right", [](cChara&) {}, 1, true},
        {"facing right is not left", [](cChara&) {}, 0, false},
        {"facing left", [](cChara& o) { o.m_nDir = 0; }, 0, true},
        {"standing", [](cChara&) {}, 2, true},
        {"falling", [](cChara& o) { o.m_bFalling = true; }, 2, false},
        {"jumping", [](cChara& o) { o.m_bJumping = true; }, 2, false},
        {"jumping onto a platform", [](cChara& o) { o.m_bJumping = true; o.m_nPlatform = 5; }, 2, true},
        {"flying on a platform", [](cChara& o) { o.m_bFlying = true; o.m_nPlatform = 5; }, 2, false},
        {"computer off screen", [](cChara&) {}, 3, false},
        {"computer on screen", [](cChara& o) { o.m_bOnScreen = true; }, 3, true},
        {"unknown state", [](cChara&) {}, 4, false},
    };
    for (const auto& c : cases) {
        owner->m_nDir = 1;
        // Each case starts from a right-facing, standing, off-screen owner with no platform before
        // applying its change.
        owner->m_bFalling = owner->m_bJumping = owner->m_bFlying = owner->m_bOnScreen = false;
        owner->m_nPlatform = kNoObject;
        c.set(*owner);
        cEdCondition cond = Cond(6, kOpEq);
        cond.m_nWhich = uint8_t(c.which);
        EXPECT_EQ(Eval(cond), c.expected) << c.what;
        cond.m_nOp = kOpNe;
        // "Not equal" gives the opposite for states 0 to 3 and is false for the unknown state 4.
        EXPECT_EQ(Eval(cond), c.which <= 3 && !c.expected) << c.what << " (negated)";
    }
}

TEST_F(ConditionsTest, HeroOnScreenByItsBody) {
    // The body [600, 631] x [470, 501] against [scroll, scroll + 640) x [scroll, scroll + 480).
    cPlayer& hero = *world.m_pHero;
    hero.m_dX = 600;
    hero.m_dX2 = 631;
    hero.m_dY = 470;
    hero.m_dY2 = 501;
    struct {
        double scrollX, scrollY;
        bool expected;
    } screens[] = {{0, 0, true},  {-39, 0, true}, {-40, 0, false}, {631, 0, true},  {632, 0, false},
                   {0, -9, true}, {0, -10, false}, {0, 501, true},  {0, 502, false}};
    // State 3 of subject 1, with the hero as target, tests whether the hero's body overlaps the
    // screen.
    cEdCondition onScreen = Cond(6, kOpEq);
    onScreen.m_nWhich = 3;
    onScreen.m_nSubject = 1;
    owner->m_nTarget = kHeroId;
    // With a 640 x 480 screen, scroll -39 puts the right edge at 601, past the body's 600, while
    // -40 stops at 600 and misses. Scroll 631 still reaches the body's right end at 631, and 632
    // does not. The y cases work the same way with 480 and the body's 470..501.
    for (const auto& s : screens) {
        world.m_Scroll[0].m_dPos = s.scrollX;
        world.m_Scroll[1].m_dPos = s.scrollY;
        EXPECT_EQ(Eval(onScreen), s.expected) << s.scrollX << ", " << s.scrollY;
    }
    owner->m_nTarget = kNoObject;
    world.m_Scroll[0].m_dPos = world.m_Scroll[1].m_dPos = 0;
    EXPECT_FALSE(Eval(onScreen));
}

TEST_F(ConditionsTest, DistanceAreas) {
    // The hero's body box spans [x1, x2] x [y1, y2]; the owner is at (100, 200), 32 x 32.
    struct {
        int area, dir, reach;
        double x1, x2, y1, y2;
        bool expected;
    } cases[] = {
        // "前" facing right covers [116, 180]; facing left [52, 116].
        {1, 1, 48, 180, 190, 0, 0, true},   {1, 1, 48, 181, 190, 0, 0, false},
        {1, 1, 48, 90, 116, 0, 0, true},    {1, 1, 48, 90, 115, 0, 0, false},
        {1, 0, 48, 40, 52, 0, 0, true},     {1, 0, 48, 40, 51, 0, 0, false},
        {1, 0, 48, 117, 130, 0, 0, false},
        // "後" is the other side.
        {2, 1, 48, 40, 52, 0, 0, true},     {2, 1, 48, 117, 130, 0, 0, false},
        {2, 0, 48, 180, 190, 0, 0, true},
        // "横" both sides; the y position does not matter.
        {0, 1, 48, 40, 52, 9000, 9001, true}, {0, 1, 48, 181, 190, 0, 0, false},
        // "縦", "前Y", "後Y" on the y axis: [152, 280], front of a right-facing owner is downwards.
        {3, 1, 48, 9000, 9001, 140, 152, true}, {3, 1, 48, 0, 0, 281, 290, false},
        {4, 1, 48, 0, 0, 280, 290, true},   {4, 1, 48, 0, 0, 150, 215, false},
        {4, 0, 48, 0, 0, 150, 152, true},   {5, 1, 48, 0, 0, 150, 152, true},
        {5, 0, 48, 0, 0, 280, 290, true},
        // "円": centres (116, 216) and (x1 + 16, y1 + 16).
        {6, 1, 50, 130, 161, 240, 271, true},  // 30 across, 40 down: 50 apart
        {6, 1, 49, 130, 161, 240, 271, false},
        {6, 1, -1, 100, 131, 200, 231, false},
        {7, 1, 48, 100, 131, 200, 231, false},  // no such area
    };
    // A 32 x 32 hero puts the circle area's centre at (x1 + 16, y1 + 16).
    cPlayer& hero = *world.m_pHero;
    hero.m_nWidth = hero.m_nHeight = 32;
    for (const auto& c : cases) {
        hero.m_boxBody = {c.x1, c.y1, c.x2, c.y2};
        hero.m_dX = c.x1;
        hero.m_dY = c.y1;
        owner->m_nDir = c.dir;
        // The reach is split into whole 16-dot units in the value and extra dots in the right
        // index. 50 gives 3 and 2, and -1 gives 0 and -1, since C++ division truncates, leaving a
        // negative reach that never holds.
        cEdCondition cond = Cond(7, kOpEq, c.reach / 16);
        cond.m_nRightIndex = int16_t(c.reach % 16);
        cond.m_nArea = uint8_t(c.area);
        EXPECT_EQ(Eval(cond), c.expected) << "area " << c.area << " dir " << c.dir << " [" << c.x1 << ", " << c.x2
                                          << "] x [" << c.y1 << ", " << c.y2 << "]";
        cond.m_nOp = kOpNe;
        // Outside must be the exact opposite for the defined areas 0 to 6; the unknown area 7 is
        // false both ways.
        EXPECT_EQ(Eval(cond), c.area <= 6 && !c.expected) << "outside, area " << c.area;
    }
}

TEST_F(ConditionsTest, DistanceEdgeCases) {
    // An odd width: the far end uses 33 rounded down to 32, the middle 33 / 2.
    owner->m_nWidth = 33;
    target->m_boxBody = {180, 0, 190, 0};
    cEdCondition front = Cond(7, kOpEq, 3);
    front.m_nArea = 1;
    front.m_nSubject = 1;
    EXPECT_TRUE(Eval(front));
    target->m_boxBody = {181, 0, 190, 0};
    EXPECT_FALSE(Eval(front));
    // The reach is value x 16 + extra dots in 64 bits: 2^27 x 16 does not
    // wrap to a negative reach.
    target->m_boxBody = {1e9, 0, 1e9 + 10, 0};
    // 2^27 units of 16 dots make 2^31, which would wrap negative in 32 bits; the 64-bit reach
    // covers a target a billion dots away.
    cEdCondition far = Cond(7, kOpEq, 1 << 27);
    far.m_nArea = 0;
    far.m_nSubject = 1;
    EXPECT_TRUE(Eval(far));
    // Without a target neither "以内" nor "外" holds.
    owner->m_nTarget = kNoObject;
    // Without a target neither the inside nor the outside test holds.
    for (int op : {kOpEq, kOpNe}) {
        far.m_nOp = uint8_t(op);
        EXPECT_FALSE(Eval(far)) << op;
    }
}
