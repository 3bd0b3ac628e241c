#pragma once
// The General MIDI synthesizer behind the MIDI stream device: FluidSynth
// with one soundfont, rendered by our own mixer (no audio driver of its own).
// Not thread-safe by itself: the mixer's lock guards every call.
#include <cstdint>
#include <memory>
#include <string>

class cSynth {
public:
    // Loads the soundfont (a host path). Null with error set on failure.
    static std::unique_ptr<cSynth> Create(int rate, const std::string& soundfontPath, std::string& error);
    ~cSynth();
    cSynth(const cSynth&) = delete;
    cSynth& operator=(const cSynth&) = delete;

    // A channel message; system messages (0xF0 and up) are not played.
    void ShortMessage(uint8_t status, uint8_t data1, uint8_t data2);
    // A system-exclusive message as stored, starting with 0xF0.
    void SystemExclusive(const uint8_t* data, uint32_t length);
    // Every note of every channel released (they fade as released notes do).
    void AllNotesOff();
    // Every note of every channel cut at once, controllers reset.
    void Reset();
    // Overwrites frames of interleaved stereo.
    void Render(float* interleavedStereo, int frames);

private:
    struct sImpl;
    explicit cSynth(std::unique_ptr<sImpl> impl);
    std::unique_ptr<sImpl> m_pImpl;
};
