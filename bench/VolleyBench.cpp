// One volley of "ショット": 256 steps of 32 shots each (8,192 shots), the
// whole emission (step angles with a random spread, the pattern's layout,
// shot creation with range, lifetime and acceleration, the trajectory's
// start). Goal: under 2 ms a volley.
// - a burst, aimed by its steps ("爆発");
// - a row turned towards the owner's target ("直進A" with aim and turned rows);
// - lines from the view's edge ("落雷", 32 objects in 4 columns).
// The shots of one volley are cleared between iterations, outside the timing;
// the heap keeps what they freed, as the player's does.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/Progress.h"
#include "data/StageData.h"
#include "flow/ShotCommands.h"
#include "flow/ShotPatterns.h"
#include "platform/HeapTuning.h"
#include "stage/StageRules.h"
#include "stage/StageSetup.h"
#include "stage/StageWorld.h"

namespace {

constexpr int kSteps = 256, kPerStep = 32;

cStageData VolleyStage() {
    cStageData stage;
    stage.m_nWidth = 100;
    stage.m_nHeight = 30;
    stage.SetHitLevel(10);
    for (cKeepArea& area : stage.m_KeepArea) area = cKeepArea();
    for (int n = 0; n < 2; ++n) {
        cCharaRecord chara = cCharaRecord::NoneEntry();
        chara.m_bComputer = int8_t(n);
        chara.m_nGraphicNo = 1;
        chara.m_nGroup = int8_t(n);
        chara.m_nItemLink = -1;
        chara.m_nFlying = 1;
        chara.m_nMaxHP = 10;
        chara.m_nX = int16_t(n == 0 ? 5 : 15);
        chara.m_nY = 10;
        stage.m_StageCharas.push_back(chara);
    }
    return stage;
}

std::shared_ptr<cEdShot> Volley(int nPattern) {
    auto def = std::make_shared<cEdShot>();
    def->m_nPattern = uint8_t(nPattern);
    def->m_nPatternCount = uint8_t(nPattern == PATTERN_FROM_EDGE ? kPerStep / 4 : kPerStep);
    def->m_anPatternParam[0] = 1;
    def->m_anPatternParam[1] = 4;
    def->m_anPatternParam[2] = 2;
    def->m_nVolley = kSteps - 1;
    def->m_nAngle = 5;
    def->m_nAngleStep = 3;
    def->m_nSpread = 4;
    def->m_nSpeed = 30;
    def->m_nSpeedStep = 1;
    def->m_bAimAtTarget = nPattern == PATTERN_ROW;
    def->m_bRotateRow = nPattern == PATTERN_ROW;
    def->m_nOffsetXStep = 1;
    def->m_bRangeOn = 1;
    def->m_nValueA = 40;
    def->m_bLifetimeOn = 1;
    def->m_nValueB = 30;
    def->m_bAccelerate = 1;
    def->m_nAccel = 20;
    def->m_nTrajectory = 4;  // homing on the hero
    def->m_anTrajectoryParam[1] = 10;
    return def;
}

void BM_Volley(benchmark::State& state, int nPattern) {
    KeepFreedMemoryForReuse();
    cStageData data = VolleyStage();
    cProgress progress;
    cStageWorld world(data, progress);
    sStageStart start;
    start.pPristine = &data;
    start.fixedSeed = 1;
    if (!SetStage(world, DefaultStageRules(), start, false, true)) {
        state.SkipWithError("the stage could not be set up");
        return;
    }
    cChara& owner = *world.m_lstChara.Slot(0);
    owner.m_nTarget = kHeroId;
    const auto def = Volley(nPattern);
    for (auto _ : state) {
        EmitShots(world, owner, 0, def);
        state.PauseTiming();
        if (world.m_lstShot.Count() != size_t(kSteps * kPerStep)) state.SkipWithError("the volley is incomplete");
        for (auto& group : world.m_alstShotGroup) group.Clear();
        world.m_lstShot.Clear();
        state.ResumeTiming();
    }
    state.counters["shots"] = kSteps * kPerStep;
}

BENCHMARK_CAPTURE(BM_Volley, Burst, int(PATTERN_BURST))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Volley, AimedTurnedRow, int(PATTERN_ROW))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Volley, FromEdge, int(PATTERN_FROM_EDGE))->Unit(benchmark::kMillisecond);

}  // namespace
