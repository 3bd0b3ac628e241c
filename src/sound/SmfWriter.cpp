/*
 * Builds Standard MIDI File bytes. Each cSmfTrack appends delta-prefixed events to its own byte
 * vector, and BuildSmf wraps the finished vectors in an MThd header and one MTrk chunk each. All
 * typed helpers go through Event, which writes the delta as a variable-length number and then the
 * bytes as given. Nothing is checked, so a caller can write running status or broken data on
 * purpose. Chunk lengths come from the vectors' sizes, so each track must be complete before
 * BuildSmf is called.
 */
#include "sound/SmfWriter.h"

#include "sound/SmfReader.h"

namespace {
// Writes the low `bytes` bytes of value, most significant first; value 0x1E0 with bytes 2 gives
// 0x01 0xE0, and higher bytes are dropped.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
}  // namespace

cSmfTrack& cSmfTrack::Event(uint32_t delta, std::initializer_list<uint8_t> bytes) {
    WriteSmfNumber(m_Bytes, delta);
    return Raw(bytes);
}

cSmfTrack& cSmfTrack::NoteOn(uint32_t delta, int channel, int key, int velocity) {
    // Masking keeps the channel in the low nibble and key and velocity below 0x80, so an
    // out-of-range argument wraps instead of becoming a stray status byte.
    return Event(delta, {static_cast<uint8_t>(0x90 | (channel & 15)), static_cast<uint8_t>(key & 0x7F),
                         static_cast<uint8_t>(velocity & 0x7F)});
}

cSmfTrack& cSmfTrack::NoteOff(uint32_t delta, int channel, int key) {
    // The release velocity is always 0.
    return Event(delta, {static_cast<uint8_t>(0x80 | (channel & 15)), static_cast<uint8_t>(key & 0x7F), 0});
}

cSmfTrack& cSmfTrack::Program(uint32_t delta, int channel, int program) {
    return Event(delta, {static_cast<uint8_t>(0xC0 | (channel & 15)), static_cast<uint8_t>(program & 0x7F)});
}

cSmfTrack& cSmfTrack::Tempo(uint32_t delta, uint32_t microsecondsPerQuarter) {
    // Three big-endian bytes, with anything above 24 bits dropped; 500000 gives 0x07 0xA1 0x20.
    return Meta(delta, kMetaTempo,
                {static_cast<uint8_t>(microsecondsPerQuarter >> 16), static_cast<uint8_t>(microsecondsPerQuarter >> 8),
                 static_cast<uint8_t>(microsecondsPerQuarter)});
}

cSmfTrack& cSmfTrack::Meta(uint32_t delta, uint8_t type, const std::vector<uint8_t>& data) {
    // Event writes the delta, then 0xFF and the type; the data length follows as a variable-length
    // number.
    Event(delta, {0xFF, type});
    WriteSmfNumber(m_Bytes, static_cast<uint32_t>(data.size()));
    m_Bytes.insert(m_Bytes.end(), data.begin(), data.end());
    return *this;
}

cSmfTrack& cSmfTrack::SysEx(uint32_t delta, const std::vector<uint8_t>& bodyWithoutF0) {
    // Only 0xF0 goes in front and no 0xF7 is added, so a closing 0xF7, if wanted, belongs in the
    // body.
    Event(delta, {0xF0});
    WriteSmfNumber(m_Bytes, static_cast<uint32_t>(bodyWithoutF0.size()));
    m_Bytes.insert(m_Bytes.end(), bodyWithoutF0.begin(), bodyWithoutF0.end());
    return *this;
}

cSmfTrack& cSmfTrack::EndOfTrack(uint32_t delta) { return Meta(delta, kMetaEndOfTrack, {}); }

cSmfTrack& cSmfTrack::Raw(std::initializer_list<uint8_t> bytes) {
    m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

std::vector<uint8_t> BuildSmf(uint16_t format, uint16_t division, const std::vector<cSmfTrack>& tracks) {
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
    PutBigEndian(out, format, 2);
    // PutBigEndian keeps only the low 16 bits of the track count.
    PutBigEndian(out, static_cast<uint32_t>(tracks.size()), 2);
    PutBigEndian(out, division, 2);
    for (const cSmfTrack& track : tracks) {
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        PutBigEndian(out, static_cast<uint32_t>(track.Bytes().size()), 4);
        out.insert(out.end(), track.Bytes().begin(), track.Bytes().end());
    }
    return out;
}
