#pragma once
// The stream buffers a MIDI player hands to the stream device, in the byte
// layout of the classic stream output: each event is a delta time in ticks,
// a stream id (0) and an event word, all 32-bit little-endian; long events
// are followed by their bytes padded to a multiple of 4.
#include <cstdint>
#include <vector>

// Event word: bits 0..23 the message (status in the low byte) or a length
// or tempo; bits 24..31 the type and flags.
inline constexpr uint32_t MEVT_F_SHORT = 0x00000000;
inline constexpr uint32_t MEVT_F_LONG = 0x80000000;
inline constexpr uint32_t MEVT_F_CALLBACK = 0x40000000;
inline constexpr uint8_t MEVT_SHORTMSG = 0x00;
inline constexpr uint8_t MEVT_TEMPO = 0x01;
inline constexpr uint8_t MEVT_NOP = 0x02;
inline constexpr uint8_t MEVT_LONGMSG = 0x80;

inline uint8_t MevtEventType(uint32_t event) { return static_cast<uint8_t>((event >> 24) & ~0x40u); }
inline uint32_t MevtEventParm(uint32_t event) { return event & 0x00FFFFFF; }

inline constexpr uint32_t kMidiShortEventSize = 12;
inline uint32_t MidiLongEventSize(uint32_t length) { return 12 + ((length + 3) & ~3u); }

// The message bytes of the End of Track short event that closes a song.
inline constexpr uint32_t kMidiEndOfTrackMessage = 0x002FFF;

// Buffer header flags.
inline constexpr uint32_t MHDR_DONE = 0x1;
inline constexpr uint32_t MHDR_PREPARED = 0x2;
inline constexpr uint32_t MHDR_INQUEUE = 0x4;

struct sMidiHeader {
    std::vector<uint8_t> data;     // capacity: the buffer length
    uint32_t dwBytesRecorded = 0;  // bytes of events in data
    uint32_t dwFlags = 0;
};

void PutMidiEvent(std::vector<uint8_t>& buffer, uint32_t offset, uint32_t delta, uint32_t event);
uint32_t GetMidiDword(const std::vector<uint8_t>& buffer, uint32_t offset);
