// Any bytes, read as a stage file, a world map, a common palette, a
// progress record (story save, challenge file) or a replay file: the read either fails
// cleanly or gives a record that writes and reads back to the same bytes,
// and the preparation for play never faults.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/Progress.h"
#include "data/RecordFile.h"
#include "data/ReplayFile.h"
#include "data/StageData.h"
#include "data/WorldMap.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// A few entries in every database, so that references are checked both
// ways.
const cDatabase& SmallDatabase() {
    static const cDatabase database = [] {
        cDatabase db;
        db.ForEachFile([](const char*, auto& list) { list.resize(3); });
        db.m_aSwordType[1].m_aFrame.resize(2);
        return db;
    }();
    return database;
}

template <class T>
bool RoundTrip(std::span<const uint8_t> bytes, T& record) {
    if (!ParseRecordFile(record, bytes, cReadOptions{.bStripCR = false})) return false;
    const std::vector<uint8_t> written = SerializeRecordFile(record);
    T again;
    Require(ParseRecordFile(again, written, cReadOptions{.bStripCR = false}));
    Require(SerializeRecordFile(again) == written);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte picks the file type; the rest is the file.
    std::span<const uint8_t> bytes(data + 1, size - 1);
    switch (data[0] % 5) {
        case 0: {
            cStageData stage;
            if (RoundTrip(bytes, stage)) stage.PrepareForPlay(SmallDatabase(), cPalette(), (data[0] & 4) != 0);
            break;
        }
        case 1: {
            cWorldMap map;
            std::string error;
            // A map accepted for play holds its last cell.
            if (RoundTrip(bytes, map) && map.PrepareAfterLoad(error))
                Require(map.m_anCell.InRange((static_cast<long long>(map.m_nHeight - 1) << map.m_nPitchShift) +
                                             map.m_nWidth - 1));
            break;
        }
        case 2: {
            cCommonPalette common;
            if (!RoundTrip(bytes, common)) break;
            common.PrepareAfterLoad();
            CommonPaletteForStage(common.m_Palette, SmallDatabase(), {2, 2, 2}, false);
            break;
        }
        case 3: {
            cProgress progress;
            if (!RoundTrip(bytes, progress)) break;
            cSystemData system;
            system.m_nStageCount = data[0] >> 2;
            progress.Normalize(cWorldMap(), system);
            progress.ApplyLivesRule(system, (data[0] >> 2) % 4);
            Require(progress.m_aChallenge.size() == static_cast<size_t>(system.m_nStageCount));
            break;
        }
        case 4: {
            cReplayFile replay;
            if (!RoundTrip(bytes, replay)) break;
            // Playback of an accepted recording stays inside its lists.
            const cReplayData& data = replay.m_ReplayData;
            Require(data.m_anDir.size() == data.m_anDirRun.size() && data.m_anBtn.size() == data.m_anBtnRun.size());
            replay.m_Stage.PrepareForPlay(SmallDatabase(), cPalette(), false);
            break;
        }
    }
    return 0;
}
