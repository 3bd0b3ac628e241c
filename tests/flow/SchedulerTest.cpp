// The flow scheduler: when flows start, how their commands advance, the
// exclusion groups, the flow operations and the frames a before-start flow
// runs in.
#include "FlowFixture.h"
#include "data/Database.h"

namespace {

// Operation codes given as the first argument of Control; each test below uses the one it names.
enum { OP_START = 0, OP_END = 1, OP_PAUSE = 2, OP_RESUME = 3, OP_DELETE = 4, OP_STOP = 5 };
// Which flows a Control command acts on: its own flow, the other flows, or the flow whose id is
// given as the next argument.
enum { THIS_FLOW = 0, OTHER_FLOWS = 1, BY_ID = 2 };

// "コモン変数条件": common variable n equals value.
cEdCondition CommonIs(int n, int value) {
    cEdCondition condition;
    condition.m_nKind = 1;
    condition.m_nIndex = int16_t(n);
    condition.m_nValue = value;
    condition.m_nOp = 0;
    return condition;
}

// A and B share group 1, given by the trailing argument of Flow, so only one of them can run at a
// time.
TEST(Scheduler, GroupMatesWaitUntilTheFrameAfterTheFirstEnds) {
    cEdFlow a = Flow(TRIGGER_ALWAYS, {Rec("A", 1)}, 1);
    a.m_aCondition.push_back(CommonIs(1, 0));
    cFlowWorld f({a, Flow(TRIGGER_ALWAYS, {Rec("B", 1)}, 1)});
    f.Frame();
    // A has already started, so its condition turning false here does not cut it short.
    f.test.world.m_Progress.m_anVar[1] = 1;
    f.Frames(8);
    // A's record of time 1 fills six frames, 1 to 6, and B, its group mate, starts only in frame 7
    // and runs to the last of the nine frames.
    EXPECT_EQ(f.RunsOf("A"), Span(1, 6));
    EXPECT_EQ(f.RunsOf("B"), Span(7, 9));
}

// E and G share group 1, and H ignores groups.
TEST(Scheduler, EdgeKeysStartOnceHeldKeysEveryFrameAndAHeldEdgeKeyBlocksItsGroup) {
    cEdFlow edge = Flow(TRIGGER_ALWAYS, {Rec("E")}, 1);
    edge.m_aKeyCondition.push_back(Key(kKeyRight));
    cEdFlow hold = Flow(TRIGGER_ALWAYS, {Rec("H")});
    hold.m_aKeyCondition.push_back(Key(kKeyRight));
    hold.m_bKeyHold = 1;
    cFlowWorld f({edge, hold, Flow(TRIGGER_ALWAYS, {Rec("G")}, 1)});
    // With right held through frames 1 to 10, E starts only on the first frame, H starts on every
    // one, and G waits until the key is let go.
    f.Frames(10, INPUTWORD{kDirRight, 0});
    f.Frames(2);
    EXPECT_EQ(f.RunsOf("E"), std::vector<int>{1});
    EXPECT_EQ(f.RunsOf("H"), Span(1, 10));
    EXPECT_EQ(f.RunsOf("G"), Span(11, 12));
}

TEST(Scheduler, CommandsAdvanceByTheirTimeAndNoWait) {
    struct sCase {
        const char* name;
        std::vector<cEdCommand> commands;
        std::vector<int> x, y;  // frames in which X and Y ran
    };
    // In the first case X's time 5 would outlast Y's 2, yet both stop after frame 12, when Y, the
    // flow's last command, ends.
    const sCase cases[] = {
        // A noWait command runs beside the next; the flow ends with its last command.
        {"noWait beside", {Rec("X", 5, true), Rec("Y", 2)}, Span(1, 12), Span(1, 12)},
        {"time 0 waits a frame", {Rec("X"), Rec("Y")}, {1}, {2}},
        {"time 0 noWait", {Rec("X", 0, true), Rec("Y")}, {1}, {1}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        cFlowWorld f({Flow(TRIGGER_NONE, c.commands)});
        // Each flow here has no trigger of its own, so StartFlow starts it by hand before the
        // first frame.
        StartFlow(f.test.world, f.rules, *f.owner, f.Run(0));
        f.Frames(14);
        EXPECT_EQ(f.RunsOf("X"), c.x);
        EXPECT_EQ(f.RunsOf("Y"), c.y);
        EXPECT_FALSE(f.Run(0).m_bRunning);
    }
}

TEST(Scheduler, DeletingItselfStopsTheFlowAtOnceAndShrinksBothLists) {
    cFlowWorld f({Flow(TRIGGER_ALWAYS, {Control(OP_DELETE, THIS_FLOW), Rec("Z")}),
                  Flow(TRIGGER_ALWAYS, {Rec("N")})});
    // The deleting flow's own deletion ends it on its first step, so Z after it never runs, while
    // N keeps its every-frame start.
    f.Frames(3);
    EXPECT_TRUE(f.RunsOf("Z").empty());
    EXPECT_EQ(f.RunsOf("N"), Span(1, 3));
    ASSERT_EQ(f.owner->m_aFlowRun.size(), 1u);
    EXPECT_EQ(f.owner->m_Record.m_aFlow.size(), 1u);
    // The surviving run must point at its definition's new slot 0, so deleting keeps m_aFlowRun
    // and m_aFlow in step.
    EXPECT_EQ(f.Run(0).m_pDef, &f.owner->m_Record.m_aFlow[0]);
}

TEST(Scheduler, ADeadOwnerRunsOnlyItsDeathFlows) {
    cFlowWorld f({Flow(TRIGGER_NONE, {Rec("Always", 5)}), Flow(TRIGGER_DIED, {Rec("Death", 5)})});
    cStageWorld& w = f.test.world;
    StartFlow(w, f.rules, *f.owner, f.Run(0));
    StartFlow(w, f.rules, *f.owner, f.Run(1));
    f.owner->m_nHP = 0;
    // Sets the frame number stamped after the '@' of each log entry.
    f.frame = 1;
    // With the owner at 0 HP, this RunFlows call returns true and runs only the TRIGGER_DIED flow,
    // even though the other flow was started too.
    EXPECT_TRUE(RunFlows(w, f.rules, *f.owner, true));
    EXPECT_EQ(f.log, std::vector<std::string>{"Death@1"});
}

TEST(Scheduler, ALivingOwnerWhoseHpRunsOutStopsRunningLaterFlows) {
    cFlowWorld f({Flow(TRIGGER_ALWAYS, {Rec("First", 5)}), Flow(TRIGGER_ALWAYS, {Rec("Second", 5)})});
    // Replaces the executor that the Rec commands run through, so the first command to run also
    // drops the owner's HP to 0.
    f.table.SetExecutor(kCmdWait, [&f](sCommandCall& call) {
        f.log.push_back(call.command.m_szText);
        call.owner.m_nHP = 0;
        return 0;
    });
    f.Frame();
    // Second never logs, because once HP reaches 0 the flows after the current one are not run in
    // that frame.
    EXPECT_EQ(f.log, std::vector<std::string>{"First"});
}

TEST(Scheduler, BeforeStartFlowsRunOnlyTheirInstantCommandsThatMayNotWait) {
    cEdCommand status = Cmd(kCmdStatus, 0, true, "Status");
    cFlowWorld f({Flow(TRIGGER_BEFORE_START,
                       {Rec("Wait", 0, true), Cmd(kCmdMessage, 0, false, "Message"), status})});
    // The log is filled while the fixture is built, before any Frame call. The noWait wait and the
    // message are skipped, and only the instant status command runs.
    EXPECT_EQ(f.log, std::vector<std::string>{"Status@0"});
    EXPECT_FALSE(f.Run(0).m_bRunning);
}

TEST(Scheduler, BeforeStartFlowsThatRestartThemselvesOrEachOtherEndAfterOnePass) {
    auto status = [](const char* label) { return Cmd(kCmdStatus, 0, true, label); };
    // The flow's start of itself ends its one pass, so S2 never logs.
    cFlowWorld self({Flow(TRIGGER_BEFORE_START, {status("S1"), Control(OP_START, THIS_FLOW, 0, true), status("S2")})});
    EXPECT_EQ(self.log, std::vector<std::string>{"S1@0"});
    EXPECT_FALSE(self.Run(0).m_bRunning);

    cFlowWorld pair({Flow(TRIGGER_BEFORE_START, {status("A1"), Control(OP_START, BY_ID, 2, true), status("A2")}, 0, 1),
                     Flow(TRIGGER_BEFORE_START, {status("B1"), Control(OP_START, BY_ID, 1, true), status("B2")}, 0, 2)});
    // A's start of B ends A's pass before A2. B then runs B1, and its start of A neither reruns A
    // nor ends B's pass, so B2 follows.
    EXPECT_EQ(pair.log, (std::vector<std::string>{"A1@0", "B1@0", "B2@0"}));
    EXPECT_FALSE(pair.Run(0).m_bRunning);
    EXPECT_FALSE(pair.Run(1).m_bRunning);
}

TEST(Scheduler, NeverTrueRandomConditionsDrawOncePerFrameUnlessEveryTriggerIsTested) {
    cEdCondition never;
    never.m_nKind = 4;      // "ステータス条件": HP = random 1000..2000
    never.m_nWhich = 1;
    never.m_nRightKind = 1;
    never.m_nRandMin = 1000;
    never.m_nRandMax = 2000;
    cEdFlow flow = Flow(TRIGGER_ALWAYS, {Rec("Never")});
    flow.m_aCondition.push_back(never);
    for (const int once : {0, 1}) {
        SCOPED_TRACE(once);
        cSystemDataScope system([once](cSystemData& s) { s.m_bTriggerOncePerFrame = once; });
        // The second argument gives three sub-steps per frame.
        cFlowWorld f({flow}, 3);
        // A copy of the world's random state replays the draws the test expects the frame to make.
        cGameRandom expected(f.test.world.m_Random.State());
        f.Frame();
        // With m_bTriggerOncePerFrame set, the condition draws in each of the three sub-steps;
        // with it cleared, it draws only once in the frame.
        for (int draw = 0; draw < (once ? 3 : 1); ++draw) expected.Next();
        EXPECT_EQ(f.test.world.m_Random.State(), expected.State());
        // The condition never holds, so the flow never logs.
        EXPECT_TRUE(f.log.empty());
    }
}

TEST(Scheduler, FlowOperationsOnOtherFlows) {
    // Pause, resume, end and restart the flow with id 1 from a second flow.
    cFlowWorld f({Flow(TRIGGER_NONE, {Rec("T", 10)}, 0, 1),
                  Flow(TRIGGER_NONE, {Rec("w", 1), Control(OP_PAUSE, BY_ID, 1), Rec("w", 1),
                                      Control(OP_RESUME, BY_ID, 1), Rec("w", 1), Control(OP_START, BY_ID, 1),
                                      Rec("w", 1), Control(OP_END, OTHER_FLOWS)})});
    cStageWorld& w = f.test.world;
    StartFlow(w, f.rules, *f.owner, f.Run(0));
    StartFlow(w, f.rules, *f.owner, f.Run(1));
    f.Frames(40);
    // Paused in frame 7 (after its own step), resumed in 14, restarted in 21
    // and ended in 28.
    std::vector<int> expected = Span(1, 7);
    // The restart in frame 21 leaves no gap, so T runs without a break from 15 until the end in
    // 28.
    for (int frame : Span(15, 28)) expected.push_back(frame);
    EXPECT_EQ(f.RunsOf("T"), expected);
    // The end of the other flows stops T, and the second flow stops after its last command.
    EXPECT_FALSE(f.Run(0).m_bRunning);
    EXPECT_FALSE(f.Run(1).m_bRunning);
}

TEST(Scheduler, StoppedForGoodAFlowStartsNoMoreAndItsDueLeadInIsNotRepeated) {
    cDatabase database;
    database.m_aAnime.resize(2);
    cDbAnimeFrame frame;
    frame.m_nTime = 5;  // 30 frames
    database.m_aAnime[1].m_aFrame.push_back(frame);
    // The database is set globally for this test, which is why the last line puts back an empty
    // one before the test returns.
    SetDatabase(database);
    // Rec's second argument is the record's time.
    cEdCommand animated = Rec("Animated", 1);
    animated.m_nAnime = 1;
    // The stopper runs first in each frame; its stop falls on frame 31, the
    // frame the lead-in of the stopped flow is due.
    cFlowWorld f({Flow(TRIGGER_NONE, {Rec("w", 5), Control(OP_STOP, BY_ID, 1)}),
                  Flow(TRIGGER_ALWAYS, {Rec("Wait", 10), animated}, 0, 1)});
    StartFlow(f.test.world, f.rules, *f.owner, f.Run(0));
    f.Frames(80);
    // The lead-in of the animated command is due in frame 31 and is recorded there only once, not
    // again in the 49 frames that follow.
    EXPECT_EQ(f.rules.leadIns, std::vector<std::string>{"31:1"});
    EXPECT_EQ(f.RunsOf("Wait"), Span(1, 30));
    EXPECT_TRUE(f.RunsOf("Animated").empty());
    // The flow is only stopped, so it stays marked running, yet its TRIGGER_ALWAYS never starts it
    // again.
    EXPECT_TRUE(f.Run(1).m_bRunning);  // stopped, never ended
    SetDatabase(cDatabase());
}

}  // namespace
