// Reading and writing record files: a large animation database (nested
// frame lists, a string per entry) and a System data file with long texts.
#include <benchmark/benchmark.h>

#include "data/DatabaseRecords.h"
#include "data/RecordFile.h"
#include "data/SystemData.h"

namespace {

// Builds 20,000 entries, each named "anime N" with eight frames whose cell is N + 1, because n is
// incremented while the name is formed (entry 0 gets cell 1). The list is serialized once as a
// list file, and each benchmark starts from those bytes.
std::vector<uint8_t> LargeAnimeDatabase() {
    cVector<cDbAnime> list(20000);
    int n = 0;
    for (cDbAnime& anime : list) {
        anime.m_szName = "anime " + std::to_string(n++);
        anime.m_aFrame.resize(8);
        for (cDbAnimeFrame& frame : anime.m_aFrame) frame.m_nCell = n;
    }
    return SerializeRecordListFile(list);
}

std::vector<uint8_t> LargeSystemData() {
    cSystemData data;
    // Every message slot is filled to 2,000 characters, and 2,000 status items are added, so long
    // strings and a long list dominate the file.
    for (std::string& message : data.m_aszMessage) message.assign(2000, 'm');
    data.m_aStatusItem.resize(2000);
    return SerializeRecordFile(data);
}

void BM_ReadAnimeDatabase(benchmark::State& state) {
    const std::vector<uint8_t> bytes = LargeAnimeDatabase();
    for (auto _ : state) {
        // The list is made fresh in each iteration, so every parse also pays for allocating all
        // 20,000 entries.
        cVector<cDbAnime> list;
        bool ok = ParseRecordListFile(list, bytes);
        benchmark::DoNotOptimize(ok);
    }
    // Throughput is the input file's size times the iterations.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadAnimeDatabase)->Unit(benchmark::kMillisecond);

void BM_ReadSystemData(benchmark::State& state) {
    const std::vector<uint8_t> bytes = LargeSystemData();
    for (auto _ : state) {
        cSystemData data;
        bool ok = ParseRecordFile(data, bytes);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadSystemData)->Unit(benchmark::kMicrosecond);

void BM_WriteAnimeDatabase(benchmark::State& state) {
    const std::vector<uint8_t> bytes = LargeAnimeDatabase();
    // The parse happens once, untimed, so the loop times only serialization of a list read back
    // from the file; the bytes reported are those of that file.
    cVector<cDbAnime> list;
    ParseRecordListFile(list, bytes);
    for (auto _ : state) {
        auto out = SerializeRecordListFile(list);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_WriteAnimeDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
