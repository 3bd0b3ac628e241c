// Any bytes, read as each record file type: the read either fails cleanly
// or gives a record that writes and reads back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/Database.h"
#include "data/KeyConfig.h"
#include "data/RankingSet.h"
#include "data/RecordFile.h"
#include "data/SystemData.h"
#include "data/UserRecords.h"

namespace {

// Aborting makes libFuzzer keep the input that broke the check.
void Require(bool condition) {
    if (!condition) std::abort();
}

template <class T>
void RecordRoundTrip(std::span<const uint8_t> bytes) {
    T record;
    // An input the parser rejects is not checked further. Both reads here use the same options,
    // with CR stripping off.
    if (!ParseRecordFile(record, bytes, cReadOptions{.bStripCR = false})) return;
    const std::vector<uint8_t> written = SerializeRecordFile(record);
    T again;
    Require(ParseRecordFile(again, written, cReadOptions{.bStripCR = false}));
    // The second serialization is compared with the first one, not with the input. Different
    // inputs may parse to the same record, so the check is that one write then gives stable bytes.
    Require(SerializeRecordFile(again) == written);
}

template <class T>
void ListRoundTrip(std::span<const uint8_t> bytes) {
    cVector<T> list;
    // Lists follow the same rule as single records, through the list parser and serializer.
    if (!ParseRecordListFile(list, bytes, cReadOptions{.bStripCR = false})) return;
    const std::vector<uint8_t> written = SerializeRecordListFile(list);
    cVector<T> again;
    Require(ParseRecordListFile(again, written, cReadOptions{.bStripCR = false}));
    Require(SerializeRecordListFile(again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte picks the file type; the rest is the file.
    std::span<const uint8_t> bytes(data + 1, size - 1);
    // Taking the byte modulo 14 maps every possible first byte to one of the cases; for example,
    // 0x0F (15) selects case 1.
    switch (data[0] % 14) {
        case 0: RecordRoundTrip<cSystemData>(bytes); break;
        case 1: ListRoundTrip<cDbAnimeSet>(bytes); break;
        case 2: ListRoundTrip<cDbAnime>(bytes); break;
        case 3: ListRoundTrip<cDbCharaImage>(bytes); break;
        case 4: ListRoundTrip<cDbSwordType>(bytes); break;
        case 5: ListRoundTrip<cDbEffect>(bytes); break;
        case 6: ListRoundTrip<cDbCharaEffect>(bytes); break;
        case 7: ListRoundTrip<cDbScrEffect>(bytes); break;
        case 8: ListRoundTrip<cDbBgm>(bytes); break;
        case 9: RecordRoundTrip<cOption>(bytes); break;
        case 10: RecordRoundTrip<cWindowPlace>(bytes); break;
        case 11: RecordRoundTrip<cRankingSet>(bytes); break;
        case 12: RecordRoundTrip<cBootChoice>(bytes); break;
        case 13: {
            cKeyConfig config;
            // This check is stricter than the others: an accepted key configuration must serialize
            // back to exactly the input bytes.
            if (config.Parse(bytes)) Require(config.Serialize() == std::vector<uint8_t>(bytes.begin(), bytes.end()));
            break;
        }
    }
    return 0;
}
