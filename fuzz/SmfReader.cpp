// Feeds arbitrary bytes to the Standard MIDI File reader. Beyond the
// sanitizers' checks, an accepted file's events must lie inside it, be in
// tick order and end with the one End of Track, and the rebuilt single-track
// song must read back to the same events.
#include <algorithm>

#include "FuzzCheck.h"
#include "sound/SmfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> file(data, size);
    sSmfSong song;
    std::string detail;
    const eSmfError result = ReadSmf(file, song, detail);
    if (result != eSmfError::None) {
        Require(song.events.empty());
        if (result == eSmfError::Broken) Require(!detail.empty());
        return 0;
    }
    Require(!song.events.empty() && song.wDivision != 0);
    const sSmfEvent& last = song.events.back();
    Require(last.byStatus == 0xFF && last.byMetaType == kMetaEndOfTrack);
    for (size_t i = 0; i < song.events.size(); ++i) {
        const sSmfEvent& event = song.events[i];
        Require(size_t(event.nData) + event.nLength <= size);
        Require(i == 0 || song.events[i - 1].qwTick <= event.qwTick);
        Require(event.byStatus >= 0x80);
    }
    const double seconds = SmfPlayingSeconds(song, file);
    Require(seconds >= 0);

    const std::vector<uint8_t> rebuilt = RebuildSmf(song, file);
    sSmfSong again;
    Require(ReadSmf(rebuilt, again, detail) == eSmfError::None);
    Require(again.wFormat == 0 && again.wTracks == 1 && again.wDivision == song.wDivision);
    Require(again.events.size() == song.events.size());
    for (size_t i = 0; i < song.events.size(); ++i) {
        const sSmfEvent& a = song.events[i];
        const sSmfEvent& b = again.events[i];
        Require(a.qwTick == b.qwTick && a.byStatus == b.byStatus && a.byMetaType == b.byMetaType &&
                a.nLength == b.nLength);
        Require(std::equal(data + a.nData, data + a.nData + a.nLength, rebuilt.begin() + b.nData));
    }
    return 0;
}
