// Loading a large stage: a 1000 x 100 block map and 500 placed characters,
// each with flows of conditions and commands. Parsing alone, and the whole
// load the player does (file read, parse, trailer check, fix-ups for play,
// the pristine copy), first with every allocation fresh from the kernel
// (run it before the next one: the heap setting stays for the process).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "data/Database.h"
#include "data/RecordFile.h"
#include "data/StageLoad.h"
#include "platform/HeapTuning.h"

namespace {

cEdFlow BusyFlow(int n) {
    cEdFlow flow;
    flow.m_nId = static_cast<uint8_t>(1 + n % 26);
    flow.m_nTrigger = static_cast<uint8_t>(n % 4);
    flow.m_szMemo = "flow " + std::to_string(n);
    flow.m_aCondition.resize(2);
    for (int c = 0; c < 6; ++c) {
        cEdCommand& command = flow.m_aCommand.emplace_back();
        command.m_nKind = static_cast<uint8_t>(c % 3);
        command.m_nTime = static_cast<int16_t>(10 * c);
        command.m_szText = "say " + std::to_string(c);
        command.m_anParam = {c, n, 1, 0};
        if (c == 0) command.m_pMove = std::make_shared<cEdMove>();
    }
    return flow;
}

cStageData LargeStage() {
    cStageData stage;
    stage.m_nWidth = 1000;
    stage.m_nHeight = 100;
    stage.m_Palette.m_aBlock.resize(8);
    stage.m_Palette.m_aChara.resize(8);
    std::mt19937 random(7);
    stage.m_MapBlocks.Items().reserve(100000);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 1000; ++x) {
            cBlockRecord& block = stage.m_MapBlocks.emplace_back();
            block.m_nX = static_cast<int16_t>(x);
            block.m_nY = static_cast<int16_t>(y);
            block.m_nGraphicNo = static_cast<int16_t>(random() % 4);
        }
    }
    for (int n = 0; n < 500; ++n) {
        cCharaRecord& chara = stage.m_StageCharas.emplace_back();
        chara.m_nX = static_cast<int16_t>(n * 2);
        chara.m_nY = static_cast<int16_t>(n % 100);
        chara.m_nGraphicNo = 1;
        chara.m_bComputer = n == 0 ? 0 : 1;
        chara.m_szName = "chara " + std::to_string(n);
        for (int f = 0; f < 4; ++f) chara.m_aFlow.push_back(BusyFlow(n * 4 + f));
    }
    return stage;
}

const std::vector<uint8_t>& LargeStageBytes() {
    static const std::vector<uint8_t> bytes = [] {
        cStageData stage = LargeStage();
        return SerializeRecordFile(stage);
    }();
    return bytes;
}

void BM_ParseLargeStage(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = LargeStageBytes();
    for (auto _ : state) {
        cStageData stage;
        bool ok = ParseRecordFile(stage, bytes);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_ParseLargeStage)->Unit(benchmark::kMillisecond);

void BM_LoadLargeStageFile(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = LargeStageBytes();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "t4bench_stage";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "large.stg4_000";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    cDatabase database;
    cPalette common;
    for (auto _ : state) {
        auto stage = std::make_unique<cStageData>(), pristine = std::make_unique<cStageData>();
        bool ok = LoadStageFile(*stage, path.string(), false, {database, common}, pristine.get());
        if (!ok) state.SkipWithError("the stage did not load");
        benchmark::DoNotOptimize(ok);
        // Freeing the stage is not part of the load.
        state.PauseTiming();
        stage.reset();
        pristine.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadLargeStageFile)->Unit(benchmark::kMillisecond);

// The same after the player's heap setting: the memory of one load is
// reused by the next, as when a stage is loaded after another.
void BM_LoadLargeStageFileReusingMemory(benchmark::State& state) {
    KeepFreedMemoryForReuse();
    BM_LoadLargeStageFile(state);
}
BENCHMARK(BM_LoadLargeStageFileReusingMemory)->Unit(benchmark::kMillisecond);

}  // namespace
