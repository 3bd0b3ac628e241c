/*
 * Writes and reads the 32-bit little-endian words of stream events; offsets are in bytes and must
 * lie inside the buffer.
 */
#include "sound/MidiStreamFormat.h"

namespace {
void PutDword(std::vector<uint8_t>& buffer, uint32_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) buffer[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}
}  // namespace

void PutMidiEvent(std::vector<uint8_t>& buffer, uint32_t offset, uint32_t delta, uint32_t event) {
    PutDword(buffer, offset, delta);
    // The stream id word is always 0.
    PutDword(buffer, offset + 4, 0);
    PutDword(buffer, offset + 8, event);
}

uint32_t GetMidiDword(const std::vector<uint8_t>& buffer, uint32_t offset) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | buffer[offset + i];
    return value;
}
