// Our Standard MIDI File reader: events, running status, merging, playing
// time, the rebuilt single-track song, and the files it refuses.
#include <gtest/gtest.h>

#include "sound/SmfReader.h"
#include "sound/SmfWriter.h"

namespace {

// One event as the reader reports it: its absolute tick, its status and its bytes read back out of
// the file. The defaulted == lets whole event lists be compared in one EXPECT_EQ.
struct sSeen {
    uint64_t tick;
    uint8_t status;
    std::vector<uint8_t> data;
    bool operator==(const sSeen&) const = default;
};

// Lets gtest print a mismatching event. The status is shown in hex, then the stream goes back to
// decimal so the data bytes print as plain numbers.
std::ostream& operator<<(std::ostream& out, const sSeen& e) {
    out << "{" << e.tick << ", 0x" << std::hex << int(e.status) << std::dec << ", [";
    for (uint8_t b : e.data) out << int(b) << " ";
    return out << "]}";
}

// Reads a file that must be valid, printing the reader's detail text if it is not, and lists its
// events in the reader's order.
std::vector<sSeen> Events(const std::vector<uint8_t>& file) {
    sSmfSong song;
    std::string detail;
    EXPECT_EQ(ReadSmf(file, song, detail), eSmfError::None) << detail;
    std::vector<sSeen> seen;
    for (const sSmfEvent& e : song.events) {
        sSeen s{e.qwTick, e.byStatus, {}};
        if (e.byStatus == 0xFF) s.data.push_back(e.byMetaType);
        // An event holds no bytes of its own: nData and nLength locate its data inside the file,
        // so the bytes are copied from file here. A meta event's type goes in front, so a marker
        // reads {0x06, 'm'} and End of Track reads {0x2F}.
        s.data.insert(s.data.end(), file.begin() + e.nData, file.begin() + e.nData + e.nLength);
        seen.push_back(s);
    }
    return seen;
}

}  // namespace

// Ticks are running sums of the deltas: 0, 10, 15, 15, 35, 35, 42, 55. The event with no status
// byte comes back with 0x90, as if the byte had been written. The SysEx data is the bytes after
// its length, closing 0xF7 included.
TEST(SmfReader, ReadsFormatZeroWithRunningStatusMetaAndSysex) {
    cSmfTrack track;
    track.Event(0, {0x90, 60, 100})
        .Event(10, {62, 90})            // running status
        .Event(5, {0xC1, 5})            // one data byte
        .Event(0, {0xE1, 0, 64})
        .Meta(20, 0x06, {'m'})          // marker
        .SysEx(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7})
        .Event(7, {0x80, 60, 0})
        .EndOfTrack(13);
    // Format 0, division 96, one track.
    const std::vector<uint8_t> file = BuildSmf(0, 96, {track});
    const std::vector<sSeen> expected = {
        {0, 0x90, {60, 100}}, {10, 0x90, {62, 90}}, {15, 0xC1, {5}},   {15, 0xE1, {0, 64}},
        {35, 0xFF, {0x06, 'm'}}, {35, 0xF0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}}, {42, 0x80, {60, 0}},
        {55, 0xFF, {0x2F}},
    };
    EXPECT_EQ(Events(file), expected);
}

TEST(SmfReader, MergesTracksInTickOrderLowerTrackFirst) {
    cSmfTrack t0, t1, t2;
    t0.Tempo(0, 400000).NoteOn(96, 0, 60, 1).EndOfTrack(96);   // ends at 192
    t1.NoteOn(48, 1, 61, 1).NoteOn(48, 1, 62, 1).EndOfTrack(400);  // ends at 496
    t2.NoteOn(0, 2, 63, 1).NoteOn(96, 2, 64, 1).EndOfTrack(0);
    // At tick 0, track 0's tempo (0x061A80 = 400000) comes before track 2's note. At tick 96 the
    // three notes follow track order 0, 1, 2. Only the latest End of Track, at 496, is kept; the
    // ends at 192 and 96 are dropped.
    const std::vector<sSeen> expected = {
        {0, 0xFF, {0x51, 0x06, 0x1A, 0x80}}, {0, 0x92, {63, 1}}, {48, 0x91, {61, 1}},
        {96, 0x90, {60, 1}},                 {96, 0x91, {62, 1}}, {96, 0x92, {64, 1}},
        {496, 0xFF, {0x2F}},
    };
    EXPECT_EQ(Events(BuildSmf(1, 96, {t0, t1, t2})), expected);
}

// With 480 ticks per quarter and the default 500000 microseconds per quarter, plain's 1920 ticks
// are 4 quarters, or 2.0 s. faster plays 960 ticks (1.0 s), then 960 ticks at 250000, which is 2 x
// 0.25 s. That gives 1.5 s.
TEST(SmfReader, PlayingTimeFollowsTempoEvents) {
    cSmfTrack plain;
    plain.NoteOn(0, 0, 60, 1).EndOfTrack(1920);
    cSmfTrack faster;
    faster.NoteOn(0, 0, 60, 1).Tempo(960, 250000).EndOfTrack(960);
    for (auto [track, seconds] : {std::pair{plain, 2.0}, std::pair{faster, 1.5}}) {
        const std::vector<uint8_t> file = BuildSmf(0, 480, {track});
        sSmfSong song;
        std::string detail;
        ASSERT_EQ(ReadSmf(file, song, detail), eSmfError::None);
        EXPECT_DOUBLE_EQ(SmfPlayingSeconds(song, file), seconds);
    }
}

// The merge puts t0's notes at 0 and 10 and t1's SysEx at 5, its meta at 6 and its end at 36. The
// rebuilt deltas are therefore 0, 5, 1, 4, 26, and the running-status note gets its 0x90 written
// out.
TEST(SmfReader, RebuildsOneTrackWithoutRunningStatus) {
    cSmfTrack t0, t1;
    t0.NoteOn(0, 0, 60, 100).Event(10, {61, 100}).EndOfTrack(0);
    t1.SysEx(5, {1, 2, 0xF7}).Meta(1, 0x01, {'x', 'y'}).EndOfTrack(30);
    const std::vector<uint8_t> file = BuildSmf(1, 480, {t0, t1});
    sSmfSong song;
    std::string detail;
    ASSERT_EQ(ReadSmf(file, song, detail), eSmfError::None);
    // RebuildSmf needs the file as well, since the song's events only point into its bytes.
    const std::vector<uint8_t> rebuilt = RebuildSmf(song, file);

    cSmfTrack expected;
    expected.NoteOn(0, 0, 60, 100).SysEx(5, {1, 2, 0xF7}).Meta(1, 0x01, {'x', 'y'}).Event(4, {0x90, 61, 100}).EndOfTrack(26);
    EXPECT_EQ(rebuilt, BuildSmf(0, 480, {expected}));
    // The rebuilt file also reads back as the same event list as the original.
    EXPECT_EQ(Events(rebuilt), Events(file));
}

// Each case breaks one thing in a valid one-track file. The big-endian header holds "MThd" at 0-3,
// the header length at 4-7, the format at 8-9, the track count at 10-11 and the division at 12-13.
// "MTrk" starts at 14, with its length at 18-21.
TEST(SmfReader, RefusesMalformedFiles) {
    cSmfTrack good;
    good.NoteOn(0, 0, 60, 1).EndOfTrack(10);
    const std::vector<uint8_t> valid = BuildSmf(1, 96, {good});
    // with copies the valid file and overwrites single bytes; cut keeps only its first size bytes.
    auto with = [&](std::initializer_list<std::pair<size_t, uint8_t>> changes) {
        std::vector<uint8_t> file = valid;
        for (auto [at, value] : changes) file[at] = value;
        return file;
    };
    auto cut = [&](size_t size) { return std::vector<uint8_t>(valid.begin(), valid.begin() + static_cast<long>(size)); };
    auto trackOf = [](const cSmfTrack& track) { return BuildSmf(0, 96, {track}); };

    struct sCase {
        const char* name;
        std::vector<uint8_t> file;
        eSmfError expected;
    };
    // Byte 8 set to 1 makes the format word 0x0101, which is 257. Division 96 fits in byte 13, so
    // zeroing that byte gives 0. The five-byte delta sets the continuation bit on four bytes, one
    // byte more than the reader allows. The sysex length 0x81 0x00 asks for 128 bytes.
    const std::vector<sCase> cases = {
        {"empty", {}, eSmfError::NotSmf4},
        {"not MThd", with({{3, 'x'}}), eSmfError::NotSmf4},
        {"header length 7", with({{7, 7}}), eSmfError::NotSmf6},
        {"cut in the header length", cut(6), eSmfError::NotSmf6},
        {"format 2", with({{9, 2}}), eSmfError::Format2},
        {"format 3", with({{9, 3}}), eSmfError::FormatOther},
        {"format 257", with({{8, 1}}), eSmfError::FormatOther},
        {"header cut short", cut(12), eSmfError::Broken},
        {"first chunk not MTrk", with({{14, 'X'}}), eSmfError::NotSmf4},
        {"no tracks", with({{11, 0}}), eSmfError::Broken},
        {"division 0", with({{13, 0}}), eSmfError::Broken},
        {"more tracks than the file holds", with({{11, 2}}), eSmfError::Broken},
        {"track longer than the file", with({{21, 200}}), eSmfError::Broken},
        {"track cut inside an event", cut(valid.size() - 3), eSmfError::Broken},
        {"track without End of Track", trackOf(cSmfTrack().NoteOn(0, 0, 60, 1)), eSmfError::Broken},
        {"delta time of five bytes", trackOf(cSmfTrack().Raw({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 1, 1}).EndOfTrack(0)),
         eSmfError::Broken},
        {"data before any status", trackOf(cSmfTrack().Event(0, {60, 1}).EndOfTrack(0)), eSmfError::Broken},
        {"meta length past the track", trackOf(cSmfTrack().Event(0, {0xFF, 0x01, 0x7F, 'a'}).EndOfTrack(0)),
         eSmfError::Broken},
        {"sysex length past the track", trackOf(cSmfTrack().Event(0, {0xF0, 0x81, 0x00, 1}).EndOfTrack(0)),
         eSmfError::Broken},
        {"channel message cut by the track end", trackOf(cSmfTrack().Event(0, {0x90, 60})), eSmfError::Broken},
    };
    for (const sCase& c : cases) {
        sSmfSong song;
        std::string detail;
        EXPECT_EQ(ReadSmf(c.file, song, detail), c.expected) << c.name;
        // Only Broken results are required to fill in detail.
        if (c.expected == eSmfError::Broken) {
            EXPECT_FALSE(detail.empty()) << c.name;
        }
    }
}

TEST(SmfReader, SkipsForeignChunksBetweenTracks) {
    cSmfTrack t0, t1;
    t0.NoteOn(0, 0, 60, 1).EndOfTrack(0);
    t1.NoteOn(5, 1, 61, 1).EndOfTrack(0);
    std::vector<uint8_t> file = BuildSmf(1, 96, {t0});
    const std::vector<uint8_t> second = BuildSmf(1, 96, {t1});
    // A chunk with an unknown id and a declared length of 2, placed between the two MTrk chunks,
    // must be stepped over.
    file.insert(file.end(), {'X', 'T', 'R', 'A', 0, 0, 0, 2, 0xAA, 0xBB});
    // Skips the second file's 14-byte header, keeping only its MTrk chunk.
    file.insert(file.end(), second.begin() + 14, second.end());
    // The count is 2 for the two MTrk chunks; the foreign chunk does not count as a track.
    file[11] = 2;
    // t1 plays on channel 1, hence 0x91. Its end at 5 is the later of the two, so only that End of
    // Track remains.
    const std::vector<sSeen> expected = {{0, 0x90, {60, 1}}, {5, 0x91, {61, 1}}, {5, 0xFF, {0x2F}}};
    EXPECT_EQ(Events(file), expected);
}
