#pragma once
// Our Standard MIDI File reader: checks the header, reads every track with
// running status, and merges the tracks into one list in tick order (on
// equal ticks the lower track first), closed by one End of Track at the
// latest end of all tracks. Every read is bounded by the file and by the
// track's own length; a file that breaks either is refused.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class eSmfError {
    None,
    NotSmf4,       // no "MThd", or no "MTrk" where the first track must start
    NotSmf6,       // header length other than 6
    Format2,       // format 2 is not played
    FormatOther,   // format above 2
    Broken,        // truncated or malformed; the detail says where
};

struct sSmfEvent {
    uint64_t qwTick = 0;     // absolute
    uint8_t byStatus = 0;    // 0x80..0xFF, never running status
    uint8_t byMetaType = 0;  // for 0xFF
    uint32_t nData = 0;      // offset of the data bytes in the file
    uint32_t nLength = 0;    // number of data bytes (after type and count for meta and sysex)
};

struct sSmfSong {
    uint16_t wFormat = 0;
    uint16_t wTracks = 0;
    uint16_t wDivision = 0;
    std::vector<sSmfEvent> events;  // merged; the last is the End of Track
};

inline constexpr uint8_t kMetaTempo = 0x51;
inline constexpr uint8_t kMetaEndOfTrack = 0x2F;
inline constexpr uint32_t kDefaultTempo = 500000;  // microseconds per quarter note

// On Broken, detail says what is wrong (for the report line).
eSmfError ReadSmf(std::span<const uint8_t> file, sSmfSong& song, std::string& detail);

// The song's playing time: tempo events in merged order, starting at the
// default tempo, up to the End of Track.
double SmfPlayingSeconds(const sSmfSong& song, std::span<const uint8_t> file);

// The merged song as a format-0 file with one track and no running status.
std::vector<uint8_t> RebuildSmf(const sSmfSong& song, std::span<const uint8_t> file);

// Where the events of a rebuilt song begin.
inline constexpr size_t kSmfFirstEvent = 22;

// Reads a variable-length quantity of at most 4 bytes at pos (< end).
// False when it runs past end or is longer.
bool ReadSmfNumber(std::span<const uint8_t> bytes, size_t& pos, size_t end, uint32_t& value);
void WriteSmfNumber(std::vector<uint8_t>& out, uint32_t value);
