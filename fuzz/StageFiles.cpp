// Any bytes, read as a stage file, a world map or a common palette: the
// read either fails cleanly or gives a record that writes and reads back to
// the same bytes, and the preparation for play never faults.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/RecordFile.h"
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
    switch (data[0] % 3) {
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
    }
    return 0;
}
