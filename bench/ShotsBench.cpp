// The shots' part of one frame at hit-check level 10 (ten sub-steps):
// 2,000 shots on the screen of a 20 x 15 stage, flying every way at 1 to
// 6 dots a frame among scattered solid blocks, a quarter of them
// accelerating and a quarter with a range, each tested against the blocks
// in every sub-step (size 1 by its four corners, one in eight of size 3
// by every block it covers) and against the shots' keep area in the first.
// Each sub-step activates the objects and moves the shots, as the frame
// does. Shots that hit a block, covered their range or left the view are
// made anew between frames, so every timed frame moves 2,000 (goal: under
// 1 ms a frame). One iteration is one frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

#include "data/Progress.h"
#include "data/StageData.h"
#include "stage/Shots.h"
#include "stage/StageRules.h"
#include "stage/StageSetup.h"
#include "stage/StageWorld.h"

namespace {

constexpr int kStageWidth = 20, kStageHeight = 15;  // blocks: the view
constexpr int kHitLevel = 10;
constexpr int kShots = 2000;

cStageData FieldStage() {
    cStageData stage;
    stage.m_nWidth = kStageWidth;
    stage.m_nHeight = kStageHeight;
    stage.SetHitLevel(kHitLevel);
    cCharaRecord hero = cCharaRecord::NoneEntry();
    hero.m_bComputer = 0;
    hero.m_nGraphicNo = 1;
    hero.m_nFlying = 1;
    hero.m_nItemLink = -1;
    hero.m_nX = 1;
    hero.m_nY = 1;
    stage.m_StageCharas.push_back(hero);
    std::mt19937 random(5);
    for (int n = 0; n < 24; ++n) {
        cBlockRecord block = cBlockRecord::NoneEntry();
        block.m_nGraphicNo = 1;
        block.m_nHit = 1;
        block.m_nX = int16_t(2 + random() % (kStageWidth - 4));
        block.m_nY = int16_t(2 + random() % (kStageHeight - 4));
        stage.m_MapBlocks.push_back(block);
    }
    return stage;
}

struct sField {
    sField() : stage(FieldStage()) {
        sStageStart start;
        start.pPristine = &stage;
        start.fixedSeed = 1;
        ok = SetStage(world, DefaultStageRules(), start, false, true);
        for (int n = 0; n < 4; ++n) {
            auto def = std::make_shared<cEdShot>();
            def->m_nSize = n == 3 ? 3 : 1;
            def->m_bAccelerate = n == 1;
            def->m_nAccel = 30;
            def->m_bRangeOn = n == 2;
            def->m_nValueA = 12;
            defs[n] = def;
        }
    }
    // Tops the shots up to kShots, each at a free spot of the view.
    void Fill() {
        world.CompactLists();
        const sBox view = world.ViewBox();
        for (size_t n = world.m_lstShot.Count(); n < kShots; ++n) {
            sEmission e;
            e.nX = int(view.x1) + 40 + int(random() % 560);
            e.nY = int(view.y1) + 40 + int(random() % 400);
            const double angle = double(random() % 360) * std::numbers::pi / 180;
            e.dSpeed = 1 + double(random() % 6);
            e.dVX = std::cos(angle) * e.dSpeed;
            e.dVY = std::sin(angle) * e.dSpeed;
            e.nValueA = 12;
            const std::shared_ptr<cEdShot>& def = defs[random() % 8 == 0 ? 3 : random() % 3];
            CreateShot(world, *world.m_pHero, def, e);
        }
    }
    cStageData stage;
    cProgress progress;
    cStageWorld world{stage, progress};
    std::shared_ptr<cEdShot> defs[4];
    std::mt19937 random{17};
    bool ok = false;
};

void ShotFrame(cStageWorld& world, cStageRules& rules) {
    for (int s = 1; s <= world.SubSteps(); ++s) {
        world.CompactLists();
        world.m_nSubStep = s;
        rules.Activate(world);
        world.m_lstShot.ForEach([&](cShot& shot) {
            if (rules.ShotEnded(world, shot) || rules.MoveShot(world, shot)) world.RemoveShot(shot);
        });
    }
}

void BM_ShotsMoving(benchmark::State& state) {
    sField field;
    if (!field.ok) {
        state.SkipWithError("the stage could not be set up");
        return;
    }
    cStageRules& rules = DefaultStageRules();
    double lost = 0;  // shots gone in a frame, on average
    field.Fill();
    for (auto _ : state) {
        ShotFrame(field.world, rules);
        state.PauseTiming();
        lost += double(kShots - field.world.m_lstShot.Count());
        field.Fill();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["shots"] = kShots;
    state.counters["lost"] = lost / double(state.iterations());
}
BENCHMARK(BM_ShotsMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
