// An item's command list runs at once on the hero; the flow changes it
// makes wait for the hero's next flow run.
#include "FlowFixture.h"

namespace {

// An item-list command: item kind 7 is the status operation.
cEdCommand ItemStatus(const std::string& label, int result = 0) {
    // Kind 7 runs the status executor, which the fixture makes record the label. m_nSound is what
    // the recording executor returns, so here it acts as the command's result.
    cEdCommand command;
    command.m_nList = kItemCommandList;
    command.m_nKind = 7;
    command.m_szText = label;
    command.m_nSound = int16_t(result);
    command.m_anParam.resize(CommandParamCount(kCmdStatus));
    return command;
}

// "フローの変更": operation (0 add, 1 change, 2 delete), id, the flows to add.
cEdCommand FlowChange(int operation, int id, std::vector<cEdFlow> flows = {}) {
    // Kind 1 is the flow change. The flows to add go into the command's own flow list, which the
    // change copies from.
    cEdCommand command;
    command.m_nList = kItemCommandList;
    command.m_nKind = 1;
    command.m_anParam.resize(CommandParamCount(kCmdFlowChange));
    command.m_anParam[0] = operation;
    command.m_anParam[1] = id;
    for (cEdFlow& flow : flows) command.Flows().push_back(std::move(flow));
    return command;
}

cVector<cEdCommand> List(std::vector<cEdCommand> commands) {
    cVector<cEdCommand> list;
    for (cEdCommand& command : commands) list.push_back(std::move(command));
    return list;
}

std::vector<int> IdsOf(const cChara& chara) {
    std::vector<int> ids;
    for (const cFlowRun& run : chara.m_aFlowRun) ids.push_back(run.Id());
    return ids;
}

// The list runs in order and stops at the first nonzero result: "clear" returns 1, so "three"
// never runs.
TEST(ItemCommands, RunInOrderUntilAStageResult) {
    cFlowWorld f({}, 1, true);
    cStageWorld& w = f.test.world;
    cChara& hero = *f.owner;
    cItemRecord item;
    item.m_aCommand = List({ItemStatus("one"), ItemStatus("clear", 1), ItemStatus("three")});
    EXPECT_EQ(f.rules.ApplyItemPickup(w, item, hero), 1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"one", "clear"}));

    f.log.clear();
    // This executor drops the hero to 0 HP and checks that no flow is current while item commands
    // run. The list then returns 2 and skips "after".
    f.table.SetExecutor(kCmdStatus, [&f](sCommandCall& call) {
        f.log.push_back(call.command.m_szText);
        call.owner.m_nHP = 0;
        EXPECT_EQ(call.world.m_pFlowNow, nullptr);
        return 0;
    });
    EXPECT_EQ(RunItemCommands(w, f.rules, hero, List({ItemStatus("fatal"), ItemStatus("after")})), 2);
    EXPECT_EQ(f.log, std::vector<std::string>{"fatal"});
}

TEST(ItemCommands, AFlowAddedToTheHeroJoinsAtItsNextFlowRunAndIgnoresAKeyAlreadyHeld) {
    cFlowWorld f({Flow(TRIGGER_NONE, {Rec("Old")}, 0, 1)}, 1, true);
    cStageWorld& w = f.test.world;
    cEdFlow added = Flow(TRIGGER_ALWAYS, {Rec("New")}, 0, 2);
    added.m_aKeyCondition.push_back(Key(kKeyRight));
    const INPUTWORD right{kDirRight, 0};
    // Right is already held when the flow is added.
    f.Frame(right);
    RunItemCommands(w, f.rules, *f.owner, List({FlowChange(0, 0, {added})}));
    EXPECT_EQ(IdsOf(*f.owner), std::vector<int>{1});
    f.Frame(right);  // appended at the end of this flow run
    EXPECT_EQ(IdsOf(*f.owner), (std::vector<int>{1, 2}));
    // The key stays held, so the new flow does not fire. It fires only after a frame without
    // input, at frame 7, the next fresh press.
    f.Frames(3, right);
    EXPECT_TRUE(f.RunsOf("New").empty());
    f.Frame();
    f.Frame(right);
    EXPECT_EQ(f.RunsOf("New"), std::vector<int>{7});
}

TEST(ItemCommands, ChangingAFlowTakesThePlaceOfTheFirstOfItsIdAndDeletingIdZeroEmptiesBothLists) {
    cFlowWorld f({Flow(TRIGGER_NONE, {Rec("A")}, 0, 1), Flow(TRIGGER_NONE, {Rec("B")}, 0, 2),
                  Flow(TRIGGER_NONE, {Rec("C")}, 0, 3), Flow(TRIGGER_NONE, {Rec("B")}, 0, 2)},
                 1, true);
    cStageWorld& w = f.test.world;
    // The four flows carry ids 1, 2, 3 and 2. After the change the ids are 1, 9, 3: the new flow
    // sits where the first id-2 flow was, and the later id-2 flow no longer appears.
    RunItemCommands(w, f.rules, *f.owner, List({FlowChange(1, 2, {Flow(TRIGGER_NONE, {Rec("X")}, 0, 9)})}));
    f.Frame();
    EXPECT_EQ(IdsOf(*f.owner), (std::vector<int>{1, 9, 3}));
    // After the change, each run must point at the record's flow with the same position and carry
    // that position as its index.
    for (size_t i = 0; i < f.owner->m_aFlowRun.size(); ++i) {
        EXPECT_EQ(f.Run(i).m_pDef, &f.owner->m_Record.m_aFlow[long(i)]);
        EXPECT_EQ(f.Run(i).m_nIndex, int(i));
    }
    // Deleting id 0 removes every flow, from both the runs and the record.
    RunItemCommands(w, f.rules, *f.owner, List({FlowChange(2, 0)}));
    f.Frame();
    EXPECT_TRUE(f.owner->m_aFlowRun.empty());
    EXPECT_TRUE(f.owner->m_Record.m_aFlow.empty());
}

}  // namespace
