// The flows of one frame at hit-check level 10 (ten sub-steps): 500
// computer characters with 8 "常時" flows each (goal: under 1 ms a frame).
// Every flow has two conditions that hold (its owner's variable 1 = 0 and
// its HP >= 1), a two-step key sequence in a window of 8 frames, and one
// "ウエイト" of a tenth of a second. Player 1's keys go round 12 frames:
// button 1 for two, right for six, nothing for four. The even flows ask for
// button 1, then right: they all start when right comes and wait through
// the frames of their tenth of a second. With searching 1 the odd flows
// ask for down, then right, and down never comes: while right is held they
// search the whole window back and fail (the matcher's worst case); with
// searching 0 they are like the even ones. Idle flows test both conditions
// every frame.
// One iteration is one frame as the stage runs it, without movement and
// hits: the input history, the frame flags of every character, then per
// sub-step the "常時" trigger and the flow run of each character in order.
#include <benchmark/benchmark.h>

#include "data/Progress.h"
#include "data/StageData.h"
#include "flow/FlowRun.h"
#include "input/InputState.h"
#include "stage/StageRules.h"
#include "stage/StageSetup.h"
#include "stage/StageWorld.h"

namespace {

constexpr int kCharas = 500;
constexpr int kFlowsPerChara = 8;
constexpr int kHitLevel = 10;
constexpr int kStageWidth = 100, kStageHeight = 30;  // blocks
constexpr int kKeyRight = 2, kKeyDown = 4, kKeyButton1 = 11;  // keys of the input history

cEdKeyCondition Pressed(int key) {
    cEdKeyCondition step;
    step.m_abKey[key] = 1;
    step.m_bAnyHold = 1;
    return step;
}

cEdFlow CrowdFlow(int firstKey) {
    cEdFlow flow;
    flow.m_nTrigger = TRIGGER_ALWAYS;
    flow.m_nKeyWindow = 8;
    cEdCondition variable;  // "キャラ変数条件": variable 1 = 0
    variable.m_nKind = 3;
    variable.m_nIndex = 1;
    cEdCondition alive;  // "ステータス条件": HP >= 1
    alive.m_nKind = 4;
    alive.m_nWhich = 1;
    alive.m_nOp = 2;
    alive.m_nValue = 1;
    flow.m_aCondition = {variable, alive};
    flow.m_aKeyCondition = {Pressed(firstKey), Pressed(kKeyRight)};
    cEdCommand wait;
    wait.m_nKind = 1;  // "ウエイト"
    wait.m_nTime = 1;
    flow.m_aCommand = {wait};
    return flow;
}

cStageData FlowCrowdStage(bool bSearching) {
    cStageData stage;
    stage.m_nWidth = kStageWidth;
    stage.m_nHeight = kStageHeight;
    stage.SetHitLevel(kHitLevel);
    for (cKeepArea& area : stage.m_KeepArea) area = cKeepArea();
    cCharaRecord hero = cCharaRecord::NoneEntry();
    hero.m_bComputer = 0;
    hero.m_nGraphicNo = 1;
    hero.m_nGroup = 0;
    hero.m_nItemLink = -1;
    hero.m_nMaxHP = 10;
    hero.m_nFlying = 1;
    stage.m_StageCharas.push_back(hero);
    cCharaRecord chara = hero;
    chara.m_bComputer = 1;
    chara.m_nGroup = 1;
    for (int k = 0; k < kFlowsPerChara; ++k) chara.m_aFlow.push_back(CrowdFlow(k % 2 == 1 && bSearching ? kKeyDown : kKeyButton1));
    for (int n = 0; n < kCharas; ++n) {
        chara.m_nX = int16_t(2 + n % (kStageWidth - 4));
        chara.m_nY = int16_t(2 + n / (kStageWidth - 4) * 4);
        stage.m_StageCharas.push_back(chara);
    }
    return stage;
}

// Player 1's word in frame f of the round.
INPUTWORD RoundWord(long long f) {
    const int at = int(f % 12);
    INPUTWORD word;
    if (at < 2) word.buttons = ButtonBit(1);
    else if (at < 8) word.dirBits = kDirRight;
    return word;
}

struct sFlowCrowd {
    explicit sFlowCrowd(bool bSearching) : stage(FlowCrowdStage(bSearching)) {
        sStageStart start;
        start.pPristine = &stage;
        start.fixedSeed = 1;
        ok = SetStage(world, rules, start, false, true);
    }

    // One frame of flows; false when a character died, which the
    // conditions never allow.
    bool Frame() {
        cPlayerInput& input = GameInput().Player(0);
        input.m_Word = RoundWord(frame++);
        input.UpdateHistory();
        rules.ClearFlowFlags(world, *world.m_pHero);
        world.m_lstChara.ForEach([&](cChara& chara) { rules.ClearFlowFlags(world, chara); });
        bool alive = true;
        for (int s = 1; s <= world.SubSteps(); ++s) {
            world.m_nSubStep = s;
            alive = !rules.Act(world, *world.m_pHero) && alive;
            world.m_lstChara.ForEach([&](cChara& chara) { alive = !rules.Act(world, chara) && alive; });
        }
        return alive;
    }

    cStageData stage;
    cProgress progress;
    cStageWorld world{stage, progress};
    cStageRules& rules = DefaultStageRules();
    long long frame = 0;
    bool ok = false;
};

void BM_FlowFrame(benchmark::State& state) {
    sFlowCrowd crowd(state.range(0) != 0);
    if (!crowd.ok) {
        state.SkipWithError("the stage could not be set up");
        return;
    }
    // Two rounds first: every history segment the matcher walks is filled.
    for (int f = 0; f < 24; ++f) crowd.Frame();
    for (auto _ : state)
        if (!crowd.Frame()) {
            state.SkipWithError("a character died");
            break;
        }
    state.SetItemsProcessed(state.iterations());
    state.counters["charas"] = double(crowd.world.m_lstChara.Count());
    // After the timing, one more round: the flows running at the end of a
    // frame, on average (each starting one runs through five frame ends).
    long long running = 0;
    for (int f = 0; f < 12; ++f) {
        crowd.Frame();
        crowd.world.m_lstChara.ForEach([&](const cChara& chara) {
            for (const cFlowRun& flow : chara.m_aFlowRun) running += flow.m_bRunning;
        });
    }
    state.counters["running"] = double(running) / 12;
}
BENCHMARK(BM_FlowFrame)->ArgName("searching")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
