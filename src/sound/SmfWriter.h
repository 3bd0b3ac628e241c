#pragma once
// Writing Standard MIDI Files: the data tool's demo music and test songs.
// A track is built event by event from raw bytes, so a writer can also make
// running status, unusual meta events and deliberately broken files.
#include <cstdint>
#include <initializer_list>
#include <vector>

class cSmfTrack {
public:
    // A delta time and the event's bytes as they go into the file.
    cSmfTrack& Event(uint32_t delta, std::initializer_list<uint8_t> bytes);
    cSmfTrack& NoteOn(uint32_t delta, int channel, int key, int velocity);
    cSmfTrack& NoteOff(uint32_t delta, int channel, int key);
    cSmfTrack& Program(uint32_t delta, int channel, int program);
    cSmfTrack& Tempo(uint32_t delta, uint32_t microsecondsPerQuarter);
    cSmfTrack& Meta(uint32_t delta, uint8_t type, const std::vector<uint8_t>& data);
    cSmfTrack& SysEx(uint32_t delta, const std::vector<uint8_t>& bodyWithoutF0);
    cSmfTrack& EndOfTrack(uint32_t delta);
    // Bytes with no delta time in front (for broken files).
    cSmfTrack& Raw(std::initializer_list<uint8_t> bytes);

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

// "MThd" with the given fields, then one "MTrk" chunk per track.
std::vector<uint8_t> BuildSmf(uint16_t format, uint16_t division, const std::vector<cSmfTrack>& tracks);
