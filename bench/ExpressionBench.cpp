// One line of code as the "コードの実行" command runs it for a character
// of a small stage: a group, a member of the owner, a variable read and
// assigned (goal: at least 500,000 evaluations a second).
#include <benchmark/benchmark.h>

#include "../tests/stage/StageFixture.h"
#include "flow/Expression.h"

namespace {

void BM_RunCode(benchmark::State& state) {
    cStageData data = MakeStage(20, 10, 2, 5);
    AddChara(data, 6, 5);
    cTestStage stage(std::move(data));
    stage.progress.ResetRecord();
    if (!stage.SetUp()) {
        state.SkipWithError("the stage could not be set up");
        return;
    }
    cStageWorld& world = stage.world;
    cChara& owner = *world.m_lstChara.Slot(0);
    owner.m_anVar[1] = 7;
    for (auto _ : state) {
        if (!RunCode(world, "C1 = ( C1 + my.v1 * 3 ) % 1000", owner)) {
            state.SkipWithError("the code failed");
            return;
        }
    }
    benchmark::DoNotOptimize(stage.progress.m_anVar[1]);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunCode);

}  // namespace
