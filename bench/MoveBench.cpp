// Movement commands in one whole frame at hit-check level 10 (ten
// sub-steps): 1,000 flying computer characters on a 40 x 30 stage, active
// wherever they are, half flying one "円移動" circle (0 to 360 degrees,
// radius 2 half blocks) a second, half following the hero by "誘導移動"
// of radius 10 (re-aiming every ten frames), each in a looping "常時"
// flow; the homers take the hero as their target in a before-start flow.
// The hero stands on the floor in the middle; nobody has any power, so the
// crowd that gathers round it never ends the stage. One iteration is one
// frame as the stage runs it (RunFrameSteps, headless): items_per_second
// reads as frames per second (goal: at least 600). The crowd is timed
// spread out and gathered round the hero (see BM_MovingCrowdFrame).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "data/CommandKinds.h"
#include "data/Progress.h"
#include "data/StageData.h"
#include "flow/FlowRun.h"
#include "stage/StageFrame.h"
#include "stage/StageRules.h"
#include "stage/StageSetup.h"
#include "stage/StageWorld.h"

namespace {

constexpr int kStageWidth = 40, kStageHeight = 30;  // blocks
constexpr int kCharas = 1000;                       // half circlers, half homers
constexpr int kHitLevel = 10;
constexpr int kActiveAnywhere = 3;  // active range "anywhere": off-screen characters move too

cEdCommand MoveCommand(eCharaCommand kind, const cEdMove& move, int16_t tenths) {
    cEdCommand command;
    command.m_nKind = uint8_t(kind);
    command.m_nTime = tenths;
    command.m_pMove = std::make_shared<cEdMove>(move);
    return command;
}

cEdFlow FlowOf(eFlowTrigger trigger, const cEdCommand& command) {
    cEdFlow flow;
    flow.m_nTrigger = uint8_t(trigger);
    flow.m_aCommand = {command};
    return flow;
}

cEdFlow Circling() {
    cEdMove circle;
    circle.m_nDistance = 360;  // the end angle
    circle.m_nRadius = 2;
    return FlowOf(TRIGGER_ALWAYS, MoveCommand(kCmdCircleMove, circle, 10));
}

cEdFlow Homing() {
    cEdMove homing;
    homing.m_nSpeed = 15;
    homing.m_nRadius = 10;
    return FlowOf(TRIGGER_ALWAYS, MoveCommand(kCmdHomingMove, homing, 30));
}

// "ターゲットの設定" of the hero, carried out at set-up.
cEdFlow TargetTheHero() {
    cEdCommand target;
    target.m_nKind = kCmdSetTarget;
    target.m_bNoWait = 1;  // a before-start flow carries out only what does not wait
    target.m_anParam.resize(CommandParamCount(kCmdSetTarget));
    return FlowOf(TRIGGER_BEFORE_START, target);
}

cStageData FlyingCrowdStage() {
    cStageData stage;
    stage.m_nWidth = kStageWidth;
    stage.m_nHeight = kStageHeight;
    stage.SetHitLevel(kHitLevel);
    for (cKeepArea& area : stage.m_KeepArea)
        for (int32_t& side : area.m_abSide) side = 0;
    for (int x = 0; x < kStageWidth; ++x) {
        cBlockRecord floor;
        floor.m_nX = int16_t(x);
        floor.m_nY = int16_t(kStageHeight - 1);
        floor.m_nGraphicNo = 1;
        floor.m_nHit = 1;
        stage.m_MapBlocks.push_back(floor);
    }
    cCharaRecord hero;
    hero.m_bComputer = 0;
    hero.m_nGraphicNo = 1;
    hero.m_nGroup = 0;
    hero.m_nMaxHP = 10;
    hero.m_nX = kStageWidth / 2;
    hero.m_nY = kStageHeight - 2;
    stage.m_StageCharas.push_back(hero);

    cCharaRecord circler = hero;
    circler.m_bComputer = 1;
    circler.m_nGroup = 1;
    circler.m_nFlying = 1;
    circler.m_nActiveRange = kActiveAnywhere;
    cCharaRecord homer = circler;
    circler.m_aFlow = {Circling()};
    homer.m_aFlow = {TargetTheHero(), Homing()};
    std::mt19937 random(9);
    for (int n = 0; n < kCharas; ++n) {
        cCharaRecord chara = n % 2 == 0 ? circler : homer;
        chara.m_nX = int16_t(1 + random() % (kStageWidth - 2));
        chara.m_nY = int16_t(1 + random() % (kStageHeight - 4));
        stage.m_StageCharas.push_back(chara);
    }
    return stage;
}

struct sFlyingCrowd {
    sFlyingCrowd() : stage(FlyingCrowdStage()) {
        sStageStart start;
        start.pPristine = &stage;
        start.fixedSeed = 1;
        ok = SetStage(world, DefaultStageRules(), start, false, true);
    }
    // How many characters have the hero as their target.
    int HeroTargeters() const {
        int count = 0;
        world.m_lstChara.ForEach([&](const cChara& chara) { count += chara.m_nTarget == world.m_pHero->m_nId; });
        return count;
    }
    // The mean distance of the homers' centres from the hero's, in dots.
    double HomersDistance() const {
        const cChara& hero = *world.m_pHero;
        double sum = 0;
        world.m_lstChara.ForEach([&](const cChara& chara) {
            if (chara.m_nTarget == hero.m_nId)
                sum += std::hypot(chara.m_dX + chara.m_nWidth / 2.0 - hero.m_dX - hero.m_nWidth / 2.0,
                                  chara.m_dY + chara.m_nHeight / 2.0 - hero.m_dY - hero.m_nHeight / 2.0);
        });
        return sum / (kCharas / 2);
    }
    bool Frame(cStageRules& rules) {
        ++world.m_nStageFrame;
        return RunFrameSteps(world, rules).end == eFrameEnd::Draw;
    }
    cStageData stage;
    cProgress progress;
    cStageWorld world{stage, progress};
    bool ok = false;
};

// The game's rules without the hit passes: movement, terrain and physics.
class cNoHitRules : public cStageRules {
public:
    int HitPasses(cStageWorld&) override { return 0; }
};

// Spread: the first second of the stage, set up anew (untimed) every 60
// frames, while the homers are still on their way. Gathered: after ten
// seconds, when they swarm round the hero (within about ten dots of its
// centre on average), which the hit passes feel most: every homer overlaps
// the hero and each other. Without hits: the gathered crowd's movement,
// terrain and physics alone.
void BM_MovingCrowdFrame(benchmark::State& state) {
    constexpr int kSpreadFrames = 60, kGatherFrames = 600;
    const bool gathered = state.range(0) != 0;
    cNoHitRules noHits;
    cStageRules& rules = state.range(1) != 0 ? DefaultStageRules() : noHits;
    auto crowd = std::make_unique<sFlyingCrowd>();
    if (!crowd->ok || crowd->HeroTargeters() != kCharas / 2) {
        state.SkipWithError("the stage could not be set up, or the homers have no target");
        return;
    }
    for (int f = 0; gathered && f < kGatherFrames; ++f) crowd->Frame(rules);
    int frames = 0;
    for (auto _ : state) {
        if (!gathered && frames++ == kSpreadFrames) {
            state.PauseTiming();
            crowd = std::make_unique<sFlyingCrowd>();
            frames = 1;
            state.ResumeTiming();
        }
        if (!crowd->Frame(rules)) {
            state.SkipWithError("the stage ended");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["charas"] = double(crowd->world.m_lstChara.Count());
    state.counters["substeps"] = crowd->world.SubSteps();
    state.counters["homers_distance"] = crowd->HomersDistance();
}
BENCHMARK(BM_MovingCrowdFrame)
    ->ArgNames({"gathered", "hits"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
