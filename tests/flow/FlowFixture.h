#pragma once
// Flows built in code on one computer character, executors that write down
// what ran (label and frame), and a driver that runs frames the way the
// stage frame does: the frame's flags, then every sub-step the "常時"
// trigger and the flow run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../stage/StageFixture.h"
#include "data/CommandKinds.h"
#include "data/SystemData.h"
#include "flow/CommandTable.h"
#include "flow/FlowCommands.h"
#include "flow/FlowScheduler.h"
#include "input/InputState.h"
#include "stage/StageRules.h"

inline cEdCommand Cmd(eCharaCommand kind, int time = 0, bool noWait = false, const std::string& label = "") {
    cEdCommand command;
    command.m_nList = kCharaCommandList;
    command.m_nKind = uint8_t(kind);
    command.m_nTime = int16_t(time);
    command.m_bNoWait = noWait;
    command.m_szText = label;
    command.m_anParam.resize(CommandParamCount(kind));
    return command;
}

// A recorded command: "ウエイト" with a label.
inline cEdCommand Rec(const std::string& label, int time = 0, bool noWait = false) {
    return Cmd(kCmdWait, time, noWait, label);
}

// "フローの操作": operation, target (0 this flow, 1 all others, 2 by id).
inline cEdCommand Control(int operation, int target, int id = 0, bool noWait = false) {
    cEdCommand command = Cmd(kCmdFlowControl, 0, noWait);
    command.m_anParam[0] = operation;
    command.m_anParam[1] = target;
    command.m_anParam[2] = id;
    return command;
}

inline cEdFlow Flow(int trigger, std::vector<cEdCommand> commands, int group = 0, int id = 0) {
    cEdFlow flow;
    flow.m_nTrigger = uint8_t(trigger);
    flow.m_nGroup = uint8_t(group);
    flow.m_nId = uint8_t(id);
    for (cEdCommand& command : commands) flow.m_aCommand.push_back(std::move(command));
    return flow;
}

// A key condition: key k (0..18) in state 1 "押" or 2 "離", any hold.
inline cEdKeyCondition Key(int key, int state = 1) {
    cEdKeyCondition condition;
    condition.m_abKey[key] = uint8_t(state);
    condition.m_bAnyHold = 1;
    return condition;
}
inline constexpr int kKeyRight = 2;  // "exactly right" in the key history

// Rules that write down the lead-ins handed to the animations.
class cLeadInRules : public cStageRules {
public:
    std::vector<std::string> leadIns;  // "frame:anime"
    int* pFrame = nullptr;
    void StartLeadIn(cStageWorld&, cChara&, const sLeadIn& entry, int) override {
        leadIns.push_back(std::to_string(*pFrame) + ":" + std::to_string(entry.nAnime));
    }
};

// The project's System data with one change, for the life of the object.
class cSystemDataScope {
public:
    template <class F>
    explicit cSystemDataScope(F&& change) {
        cSystemData system = SystemData();
        change(system);
        SetSystemData(system);
    }
    ~cSystemDataScope() { SetSystemData(cSystemData()); }
};

// One flying computer character with the flows given, in a stage of L
// sub-steps; "ウエイト" and the item command "アイテムの取得" write down
// "label@frame" (item commands: "label"); the flow commands are the
// game's.
class cFlowWorld {
public:
    explicit cFlowWorld(std::vector<cEdFlow> flows, int nSubSteps = 1, bool bOnHero = false, int nFacing = 0)
        : test(MakeFlowStage(flows, nSubSteps, bOnHero, nFacing)) {
        table = GameCommands();
        auto record = [this](sCommandCall& call) {
            log.push_back(call.pRun ? call.command.m_szText + "@" + std::to_string(frame) : call.command.m_szText);
            return call.command.m_nSound;  // an item command's result, in tests
        };
        table.SetExecutor(kCmdWait, record);
        table.SetExecutor(kCmdStatus, record);
        table.SetExecutor(kCmdMessage, record);
        test.world.m_pCommandTable = &table;
        test.progress.ResetRecord();
        rules.pFrame = &frame;
        EXPECT_TRUE(test.SetUp(false, rules));
        owner = bOnHero ? static_cast<cChara*>(test.world.m_pHero.get()) : test.world.m_lstChara.Slot(0);
    }

    void Frame(INPUTWORD word = {}) {
        ++frame;
        cPlayerInput& input = GameInput().Player(0);
        input.m_Word = word;
        input.UpdateHistory();
        rules.ClearFlowFlags(test.world, *owner);
        for (int s = 0; s < test.world.SubSteps(); ++s) rules.Act(test.world, *owner);
    }
    void Frames(int count, INPUTWORD word = {}) {
        for (int i = 0; i < count; ++i) Frame(word);
    }
    // The frames in which label ran.
    std::vector<int> RunsOf(const std::string& label) const {
        std::vector<int> frames;
        for (const std::string& entry : log)
            if (entry.rfind(label + "@", 0) == 0) frames.push_back(std::stoi(entry.substr(label.size() + 1)));
        return frames;
    }
    cFlowRun& Run(size_t i) { return owner->m_aFlowRun[i]; }

    cTestStage test;
    cCommandTable table;
    cLeadInRules rules;
    std::vector<std::string> log;
    int frame = 0;
    cChara* owner = nullptr;

private:
    static cStageData MakeFlowStage(const std::vector<cEdFlow>& flows, int nSubSteps, bool bOnHero, int nFacing) {
        cStageData data = MakeStage(40, 20, 2, 5, nSubSteps);
        cCharaRecord& chara = bOnHero ? data.m_StageCharas.Items()[0] : AddChara(data, 6, 5);
        chara.m_nFlying = 1;
        chara.m_nFacing = int8_t(nFacing);
        for (const cEdFlow& flow : flows) chara.m_aFlow.push_back(flow);
        if (bOnHero) AddChara(data, 30, 5);
        return data;
    }
};

// Frames first..last.
inline std::vector<int> Span(int first, int last) {
    std::vector<int> frames;
    for (int f = first; f <= last; ++f) frames.push_back(f);
    return frames;
}
