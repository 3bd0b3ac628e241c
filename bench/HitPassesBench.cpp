// The hit passes of one frame at hit-check level 10 (ten sub-steps, shots
// tested in every one), on a 200 x 40 stage: the hero at the left and a
// crowd of computer characters in groups 1 and 2 spread over the stage,
// with shots of groups 1 to 4 among them:
// - 100 characters and 500 shots (goal: under 1 ms a frame);
// - 500 characters and 2,000 shots (goal: under 1.5 ms a frame);
// each with the broad phase on, and off (every pair tested) to compare.
// Characters touch and hit each other (power 1, immunity 30 frames, HP
// that lasts); half the shots hit and go on through, half only touch; a
// quarter are cancellable, in group 3, and meet the other groups' shots.
// The crowd stands still; a few warm-up frames let the first cancellings
// happen, so every timed frame meets the same scene. Each sub-step counts
// the hit timers down as the frame does. One iteration is one frame.
#include <benchmark/benchmark.h>

#include <random>

#include "data/Progress.h"
#include "data/StageData.h"
#include "stage/Hits.h"
#include "stage/StageRules.h"
#include "stage/StageSetup.h"
#include "stage/StageWorld.h"

namespace {

constexpr int kStageWidth = 200, kStageHeight = 40;  // blocks
constexpr int kHitLevel = 10;
constexpr int kWarmUpFrames = 3;

cStageData CrowdStage(int nCharas) {
    cStageData stage;
    stage.m_nWidth = kStageWidth;
    stage.m_nHeight = kStageHeight;
    stage.SetHitLevel(kHitLevel);
    stage.m_nShotCheckLevel = 0;
    for (cKeepArea& area : stage.m_KeepArea) area = cKeepArea();
    std::mt19937 random(7);
    for (int n = 0; n <= nCharas; ++n) {
        cCharaRecord chara = cCharaRecord::NoneEntry();
        const bool hero = n == 0;
        chara.m_bComputer = int8_t(hero ? 0 : 1);
        chara.m_nGraphicNo = 1;
        chara.m_nGroup = int8_t(hero ? 0 : 1 + n % 2);
        chara.m_nItemLink = -1;
        chara.m_nFlying = 1;
        chara.m_nMaxHP = 1000000000;
        chara.m_nPower = hero ? 0 : 1;
        chara.m_nX = int16_t(hero ? 2 : 10 + int(random() % (kStageWidth - 20)));
        chara.m_nY = int16_t(hero ? 2 : int(random() % kStageHeight));
        stage.m_StageCharas.push_back(chara);
    }
    return stage;
}

void AddCrowdShots(cStageWorld& world, int nShots) {
    std::mt19937 random(11);
    auto between = [&random](double from, double to) { return from + (to - from) * double(random() % 10001) / 10000.0; };
    for (int n = 0; n < nShots; ++n) {
        auto shot = std::make_unique<cShot>();
        shot->m_nGroup = 1 + n % 4;
        shot->m_dX = between(kMapMarginDots + 320, kMapMarginDots + (kStageWidth - 10) * kBlockDots);
        shot->m_dY = between(kMapMarginDots, kMapMarginDots + (kStageHeight - 1) * kBlockDots);
        shot->m_dVX = between(-1, 1);
        shot->m_nPower = n % 2;
        shot->m_nPierceChara = 1;
        shot->m_bCancellable = shot->m_nGroup == 3;
        shot->UpdateBoxes();
        world.AddShot(std::move(shot));
    }
}

struct sCrowd {
    sCrowd(int nCharas, int nShots) : stage(CrowdStage(nCharas)) {
        sStageStart start;
        start.pPristine = &stage;
        start.fixedSeed = 1;
        ok = SetStage(world, DefaultStageRules(), start, false, true);
        if (ok) AddCrowdShots(world, nShots);
    }
    cStageData stage;
    cProgress progress;
    cStageWorld world{stage, progress};
    bool ok = false;
};

void CountDownHitTimers(cChara& chara) {
    if (chara.m_nInvTimer > 0) --chara.m_nInvTimer;
    for (auto& entry : chara.m_lstHitBy) --entry.second;
    std::erase_if(chara.m_lstHitBy, [](const auto& entry) { return entry.second <= 0; });
}

// One frame's sub-steps of hit passes.
bool HitFrame(cStageWorld& world) {
    for (int s = 1; s <= world.SubSteps(); ++s) {
        world.m_nSubStep = s;
        world.m_lstChara.ForEach(CountDownHitTimers);
        CountDownHitTimers(*world.m_pHero);
        if (HitPasses(world, DefaultStageRules()) != RESULT_RUNNING) return false;
    }
    return true;
}

void BM_HitPasses(benchmark::State& state) {
    sCrowd crowd(int(state.range(0)), int(state.range(1)));
    cStageWorld& world = crowd.world;
    world.m_bHitBroadPhase = state.range(2) != 0;
    bool running = crowd.ok;
    for (int f = 0; f < kWarmUpFrames && running; ++f) running = HitFrame(world);
    if (!running) {
        state.SkipWithError("the stage could not be set up or ended");
        return;
    }
    for (auto _ : state)
        if (!HitFrame(world)) {
            state.SkipWithError("the stage ended");
            break;
        }
    state.SetItemsProcessed(state.iterations());
    state.counters["charas"] = double(world.m_lstChara.Count());
    state.counters["shots"] = double(world.m_lstShot.Count());
}
BENCHMARK(BM_HitPasses)
    ->ArgNames({"charas", "shots", "broad"})
    ->Args({100, 500, 1})
    ->Args({500, 2000, 1})
    ->Args({100, 500, 0})
    ->Args({500, 2000, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
