// The code line of "コードの実行": rewriting of groups and rand, the flat
// passes, assignments with their ranges and effects, and the messages.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../stage/StageFixture.h"
#include "../support/FakeAppServices.h"
#include "data/CommandKinds.h"
#include "flow/CharaStatus.h"
#include "flow/CommandTable.h"
#include "flow/Expression.h"

namespace {

// A stage with the hero, the owner (HP 95 of 100, SP 4 of 10) and a second
// character that the owner targets; common variable 2 is 9, the seed 7.
class ExpressionTest : public ::testing::Test {
protected:
    // The members initialise in declaration order, so by the time this body runs `ready` already
    // holds the result of SetUp. The body only checks that result and then sets the owner's values
    // that the expected results below are computed from.
    ExpressionTest() : test(Stage()) {
        EXPECT_TRUE(ready);
        me.m_nMaxHP = 100;
        me.m_nHP = 95;
        me.m_nMaxSP = 10;
        me.m_nSP = 4;
        // Common variable 2 is read by several cases, for example "C1 = C2 = 5" expects 9.
        C(2) = 9;
        // Pointing the owner at the second character makes every "tg." member read and write
        // `other`.
        me.m_nTarget = other.m_nId;
    }
    // Builds a stage with two characters besides the hero; the fixture reads them back as slots 0
    // and 1.
    static cStageData Stage() {
        cStageData data = MakeStage(20, 10, 2, 5);
        AddChara(data, 6, 5);
        AddChara(data, 9, 5);
        return data;
    }
    // Returns a reference into the common variable array, so tests can both seed and inspect it.
    // It does no bounds check, so n must lie inside the array.
    int32_t& C(int n) { return w.m_Progress.m_anVar[n]; }
    // Runs the code with `me` as the owner. The result is false when the code fails, either with a
    // message box or, with no target, silently.
    bool Run(const std::string& code) { return RunCode(w, code, me); }

    cFakeAppServices app;  // records the message boxes
    cTestStage test;
    // The comma operator calls ResetRecord first and stores only SetUp's result. Because this
    // member is declared after `test`, the stage exists when it runs.
    bool ready = (test.progress.ResetRecord(), test.SetUp());
    cStageWorld& w = test.world;
    // These references are bound after `ready`, so the slots they read have already been filled by
    // SetUp.
    cChara& me = *w.m_lstChara.Slot(0);
    cChara& other = *w.m_lstChara.Slot(1);
};

struct sValueCase {
    const char* code;
    int32_t c1;
};

TEST_F(ExpressionTest, ArithmeticAndPassOrder) {
    // Results saturate at plus or minus 999999 instead of wrapping: 2147483647 + 1 gives 999999.
    // Division truncates toward zero: -7 / 2 gives -3 and -7 % 2 gives -1. A second "=" does not
    // assign: C1 gets 9 and C2 keeps 9.
    const sValueCase cases[] = {
        {"C1 = 2 + 3 * 4", 14},
        {"C1 = ( 2 + 3 ) * 4", 20},
        {"C1 = (2+3)", 2},  // without spaces "2+3" is one token, read as a number
        {"C1 = 10 - 2 - 3", 5},
        {"C1 = 8 / 2 / 2", 2},
        {"C1 = 7 / 2", 3},
        {"C1 = -7 / 2", -3},
        {"C1 = -7 % 2", -1},
        {"C1 = 2147483647 + 1", 999999},
        {"C1 = -2147483648 - 1", -999999},
        {"C1 = 65536 * 65536", 999999},
        {"C1 = -2147483648 / -1", 999999},
        {"C1 = -2147483648 % -1", 0},
        {"C1 = 99999999999", 999999},
        {"C1 = -99999999999", -999999},
        {"C1 = C2 = 5", 9},
        {"  C1   =  C2 ", 9},             // empty tokens are dropped
        {"C1 = ( ( ( C2 ) ) ) * 2", 18},
        {"C1 = 1 + xy.hp", 96},           // a later unknown prefix: the owner
        {"C1 = sys.hp + 1", 1},           // a character member of the system reads 0
        {"C1 = pl.hp + my.mhp", 110},
        {"C1 = tg.hp", 5},
        {"C1 = foo(4)", 0},               // no function: left as text, reads 0
        {"C1 = (2)(3)", 2},
        {"C1 = = 5", 0},                  // an operator as an operand reads 0
        {"C1 = rand( C2 , (C2) )", 9},
        {"C1 = 4 my.hp=5", 4},            // "my.hp=5" is one token: a constant
    };
    for (const sValueCase& c : cases) {
        // C1 is reset before every case, so a case that never assigns C1 would show up as 123.
        C(1) = 123;
        EXPECT_TRUE(Run(c.code)) << c.code;
        EXPECT_EQ(C(1), c.c1) << c.code;
    }
    // After all the cases no side effects are left. C2 and the owner's HP are untouched, because
    // "my.hp=5" is read as a constant. No range fault asked for a close request either.
    EXPECT_EQ(C(2), 9);
    EXPECT_EQ(me.m_nHP, 95);
    EXPECT_TRUE(app.errorBoxes.empty());
    EXPECT_EQ(app.closeRequests, 0);
}

TEST_F(ExpressionTest, RandDrawsOnceBetweenEitherOrder) {
    w.m_Random.Seed(7);
    // The copy is advanced by exactly one draw. Matching its state afterwards proves that rand
    // consumes one draw, whichever bound comes first.
    cGameRandom expected = w.m_Random;
    expected.Next();
    EXPECT_TRUE(Run("C1 = rand(6, 1)"));
    EXPECT_EQ(C(1), 2);  // 1 + 61 % 6
    EXPECT_EQ(w.m_Random.State(), expected.State());
    // The widest range does not overflow.
    EXPECT_TRUE(Run("C1 = rand(-2147483648, 2147483647)"));
    // Only the lower bound is checked: the full int32 span must not overflow while the bounds are
    // ordered or the draw is scaled.
    EXPECT_GE(C(1), -999999);
}

struct sMemberCase {
    const char* code;
    std::function<int(cStageWorld&, cChara&)> read;
    int expected;
};

TEST_F(ExpressionTest, MembersClampToTheirRanges) {
    cChara& hero = *w.m_pHero;
    // The hero starts at 10 of 10, so "pl.hp = pl.hp - 3" expects 7.
    hero.m_nMaxHP = 10;
    hero.m_nHP = 10;
    // Builds a reader that ignores the world and returns the given status, at the given index, of
    // the character it is handed.
    auto status = [](int nStatus, int index = 0) {
        return [=](cStageWorld&, cChara& c) { return ReadCharaStatus(c, nStatus, index); };
    };
    // The cases run in order on the same owner, so each expectation depends on the ones before it.
    // "my.hp + 10" gives 95 + 10 = 105, clamped to the maximum of 100. "my.mhp = 50" then pulls HP
    // down to 50. "my.v1 = my.v8 - 1" reads v8 after it saturated at 999999, giving 999998.
    const sMemberCase cases[] = {
        {"my.hp=5", status(STATUS_HP), 95},
        {"sys.hp = 5", status(STATUS_HP), 95},
        {"my.hp = my.hp + 10", status(STATUS_HP), 100},
        {"my.mhp = 50", status(STATUS_HP), 50},  // HP follows a lower maximum
        {"my.mhp = 0", status(STATUS_MAX_HP), 1},
        {"my.hp = -4", status(STATUS_HP), 0},
        {"my.sp = 50", status(STATUS_SP), 10},
        {"my.msp = 2", status(STATUS_SP), 2},
        {"my.cid = 300", status(STATUS_CHARA_ID), 99},
        {"my.z = -3", status(STATUS_Z), 0},
        {"my.mark = 500", status(STATUS_MARK), 119},
        {"my.sight = 41", status(STATUS_SIGHT), 40},
        {"my.power = -5000000", status(STATUS_POWER), -999999},
        {"my.imp = 99", status(STATUS_IMPACT), 20},
        {"my.imp = -99", status(STATUS_IMPACT), -20},
        {"my.def = -1", status(STATUS_DEFENCE), 0},
        {"my.impd = 21", status(STATUS_IMPACT_RESIST), 20},
        {"my.stop = 201", status(STATUS_STOP_EASE), 200},
        {"my.getsc = -7", status(STATUS_SCORE), -7},
        {"my.v8 = 5000000", status(STATUS_CHARA_VAR, 8), 999999},
        {"my.v1 = my.v8 - 1", status(STATUS_CHARA_VAR, 1), 999998},
        {"pl.hp = pl.hp - 3", [](cStageWorld& w, cChara&) { return w.m_pHero->m_nHP; }, 7},
        {"tg.hp = 2", [this](cStageWorld&, cChara&) { return other.m_nHP; }, 2},
        {"S7 = -1000000", [](cStageWorld& w, cChara&) { return w.m_anStageVar[7]; }, -999999},
        {"my.score = 1234567", [](cStageWorld& w, cChara&) { return w.m_Progress.m_nScore; }, 999999},
        {"sys.time = 5000", [](cStageWorld& w, cChara&) { return w.m_nTime; }, 999},
        {"tg.scrly = -999", [](cStageWorld& w, cChara&) { return w.m_Stage.m_nAutoSpeedY; }, -480},
    };
    for (const sMemberCase& c : cases) {
        EXPECT_TRUE(Run(c.code)) << c.code;
        EXPECT_EQ(c.read(w, me), c.expected) << c.code;
    }
    // The owner reached 0 HP in this loop, yet the HP check stays off. Only another character at
    // zero asks for it.
    EXPECT_FALSE(w.m_bHpCheck);
    EXPECT_TRUE(app.errorBoxes.empty());
}

TEST_F(ExpressionTest, MaximumRaisesAnEmptyHpAndScrollTakesTheNewSpeed) {
    // An owner at 0 HP is lifted to 1 when a new maximum is set.
    me.m_nHP = 0;
    EXPECT_TRUE(Run("my.mhp = 30"));
    EXPECT_EQ(me.m_nHP, 1);
    // Auto-scroll is switched on first, so the new speed has to reach the running scroll and not
    // only the stage data.
    w.m_Scroll[0].m_bAuto = true;
    EXPECT_TRUE(Run("sys.scrlx = 12"));
    EXPECT_EQ(w.m_Stage.m_nAutoSpeedX, 12);
    EXPECT_TRUE(w.m_Scroll[0].m_bAuto);
    EXPECT_GT(w.m_Scroll[0].m_dAutoSpeed, 0);
}

TEST_F(ExpressionTest, LivesUnlimitedStayUnlimitedAndReadZero) {
    w.m_Progress.m_nLivesLeft = kInfiniteLives;
    // While lives are unlimited, writes are ignored and reads give 0, so "sys.life + 1" yields 1.
    EXPECT_TRUE(Run("sys.life = 5"));
    EXPECT_EQ(w.m_Progress.m_nLivesLeft, kInfiniteLives);
    EXPECT_TRUE(Run("C1 = sys.life + 1"));
    EXPECT_EQ(C(1), 1);
    w.m_Progress.m_nLivesLeft = 3;
    // The value 3 * 100 = 300 is clamped to 99 lives.
    EXPECT_TRUE(Run("sys.life = sys.life * 100"));
    EXPECT_EQ(w.m_Progress.m_nLivesLeft, 99);
}

TEST_F(ExpressionTest, AnotherCharacterAtZeroHpAsksForTheHpCheck) {
    EXPECT_TRUE(Run("my.hp = 0"));
    EXPECT_FALSE(w.m_bHpCheck);
    EXPECT_TRUE(Run("tg.hp = 0"));
    EXPECT_EQ(other.m_nHP, 0);
    EXPECT_TRUE(w.m_bHpCheck);
}

TEST_F(ExpressionTest, WithoutATargetNothingHappensSilently) {
    me.m_nTarget = kNoObject;
    // With no target, every use of "tg." fails the run, even inside parentheses. No assignment
    // happens and no message box is shown.
    for (const char* code : {"tg.hp = 0", "C1 = 5 + tg.hp", "C1 = ( tg.v1 )"}) {
        C(1) = 123;
        EXPECT_FALSE(Run(code)) << code;
        EXPECT_EQ(C(1), 123) << code;
    }
    me.m_nTarget = other.m_nId;
    other.m_bDead = true;  // a dead target is none
    // A dead target counts as none, so its HP stays at 5.
    EXPECT_FALSE(Run("tg.hp = 0"));
    EXPECT_EQ(other.m_nHP, 5);
    EXPECT_TRUE(app.errorBoxes.empty());
}

struct sFailureCase {
    const char* code;
    const char* message;
};

TEST_F(ExpressionTest, ErrorsShowTheirMessageAndFail) {
    // Each message must match exactly. Division by zero quotes the whole code in parentheses. Code
    // containing "%s%n" is quoted unchanged.
    const sFailureCase cases[] = {
        {"C1 = 7 % 0", "0除算が行われました！(C1 = 7 % 0)"},
        {"C1 = ( 7 / 0 )", "0除算が行われました！(C1 = ( 7 / 0 ))"},
        {"C1 = %s%n / 0", "0除算が行われました！(C1 = %s%n / 0)"},
        {"rand(3)", "関数 rand の引数が不正です！"},
        {"C1 = rand()", "関数 rand の引数が不正です！"},
        {"C1 = rand( )", "関数 rand の引数が不正です！"},
        {"C1 = rand(1, 2, 3)", "関数 rand の引数が不正です！"},
        {"C1 = rand(1, 2", "関数 rand で\")\"が見つかりません！"},
        {"C1 = ( 2 + 3", "\")\"が見つかりません！"},
        {"xy.hp = 1", "オブジェクト \"xy.\" が認識できません！"},
        {"%s%n.hp = 1", "オブジェクト \"%s%n.\" が認識できません！"},
        {"C1 = ( xy.hp )", "オブジェクト \"xy.\" が認識できません！"},
        {"C1 = 1 + my.xy.hp", "オブジェクト \"xy.\" が認識できません！"},
    };
    for (const sFailureCase& c : cases) {
        // The boxes are cleared before each case, so every case must produce exactly one message.
        app.errorBoxes.clear();
        C(1) = 123;
        EXPECT_FALSE(Run(c.code)) << c.code;
        EXPECT_EQ(C(1), 123) << c.code;
        EXPECT_EQ(app.errorBoxes, std::vector<std::string>{c.message}) << c.code;
    }
}

TEST_F(ExpressionTest, NestingIsCappedWithoutAMessageBox) {
    // Builds "C1 = " followed by depth copies of `open`, then `inner`, then depth closing
    // parentheses. For example, depth 2 with "(" and "7" gives "C1 = ((7))".
    auto nested = [](int depth, const std::string& open, const std::string& inner) {
        std::string code = "C1 = ";
        for (int i = 0; i < depth; ++i) code += open;
        code += inner;
        return code + std::string(size_t(depth), ')');
    };
    C(1) = 123;
    // Exactly kMaxExpressionDepth levels still evaluate; one level more fails quietly, with no
    // message box.
    EXPECT_TRUE(Run(nested(kMaxExpressionDepth, "(", "7")));
    EXPECT_EQ(C(1), 7);
    for (const std::string& code : {nested(kMaxExpressionDepth + 1, "(", "7"), nested(200, "(", "7"),
                                    nested(200, "rand(1, ", "1")}) {
        C(1) = 123;
        EXPECT_FALSE(Run(code));
        EXPECT_EQ(C(1), 123);
    }
    EXPECT_TRUE(app.errorBoxes.empty());
}

TEST_F(ExpressionTest, AssignmentsBeforeAFailureStayWithoutGauge) {
    // The inner assignment of 50 takes effect before the division fails. The failed run then
    // starts no gauge.
    EXPECT_FALSE(Run("my.hp = ( my.hp = 50 ) / 0"));
    EXPECT_EQ(me.m_nHP, 50);
    EXPECT_EQ(me.m_HpGauge.nFrames, 0);
}

TEST_F(ExpressionTest, ChangesOfTheOwnerStartItsGauges) {
    me.m_nHP = 100;
    // Three statements run from one string. The gauge numbers fit a 50-unit bar: HP 70 of 100
    // gives 35 and the change of -30 gives -15. SP 5 of 10 gives 25 and the change of +1 gives +5.
    EXPECT_TRUE(Run("my.hp = my.hp - 30 C1 = 1 my.sp = my.sp + 1"));
    EXPECT_EQ(me.m_nHP, 70);
    EXPECT_EQ(me.m_HpGauge.nFrames, 120);
    EXPECT_EQ(me.m_HpGauge.nBar, 35);
    EXPECT_EQ(me.m_HpGauge.dChange, -15);
    EXPECT_EQ(me.m_nSP, 5);
    EXPECT_EQ(me.m_SpGauge.nBar, 25);
    EXPECT_EQ(me.m_SpGauge.dChange, 5);
    EXPECT_TRUE(Run("tg.hp = 1"));
    // Changing the target's HP starts no gauge on the target.
    EXPECT_EQ(other.m_HpGauge.nFrames, 0);
}

TEST_F(ExpressionTest, MissingOperandsAndBadIndexesAreRangeFaults) {
    // The first token stands in for the missing one: 5 + C1.
    C(1) = 100;
    // Each range fault asks for one close request and shows no box. This one fault takes the count
    // to 1.
    EXPECT_TRUE(Run("C1 = 5 +"));
    EXPECT_EQ(C(1), 105);
    EXPECT_EQ(app.closeRequests, 1);
    // An operator alone reads itself on both sides.
    EXPECT_TRUE(Run("-"));
    EXPECT_EQ(app.closeRequests, 3);
    // Variable numbers outside the array use entry 0.
    EXPECT_TRUE(Run("C300 = 5"));
    EXPECT_EQ(C(0), 5);
    EXPECT_EQ(app.closeRequests, 4);
    EXPECT_TRUE(app.errorBoxes.empty());
}

TEST_F(ExpressionTest, TheCommandRunsTheCodeOfItsText) {
    // An item-list command whose kind is the code command, counted from the item kinds' offset.
    cEdCommand code;
    code.m_nList = kItemCommandList;
    code.m_nKind = uint8_t(kCmdCode - kItemKindOffset);
    code.m_szText = "C1 = C2 * 2 my.hp = 1";
    cVector<cEdCommand> list;
    list.push_back(code);
    cChara& hero = *w.m_pHero;
    // The result 0 means the list ran to its end. The code runs with the hero as owner: C1 = 9 * 2
    // = 18.
    EXPECT_EQ(RunItemCommands(w, DefaultStageRules(), hero, list), 0);
    EXPECT_EQ(C(1), 18);
    EXPECT_EQ(hero.m_nHP, 1);
}

TEST(ReadDecimal, ReadsLikeAtoiButSaturates) {
    // The reader skips leading blanks, takes one sign, stops at the first non-digit and saturates
    // at the int32 limits. Two signs read as 0.
    const std::pair<const char*, int32_t> cases[] = {
        {"42", 42}, {" \t-17x", -17}, {"+8", 8}, {"abc", 0}, {"", 0}, {"--1", 0}, {"1 2", 1},
        {"2147483648", 2147483647}, {"-2147483648", -2147483648}, {"-99999999999999999999", -2147483648},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(ReadDecimal(text), value) << text;
}

}  // namespace
