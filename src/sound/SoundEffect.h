#pragma once
// One sound effect: a WAV file held in memory as a buffer and its
// duplicates, played in rotation.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/SoundBuffer.h"

class cMixer;

// How a slot is to be loaded.
struct sSoundDesc {
    std::string szFileName;  // at most 259 bytes, as stored
    int32_t nCount = 1;      // buffers: how many plays may sound at once
    int32_t nVolume = 0;     // own volume, used when no common volume is given
    int32_t nFlag = 1;
};

struct cSound {
    std::string m_szFileName;
    std::vector<std::unique_ptr<cSoundBuffer>> m_apBuffer;  // empty while not loaded
    int32_t m_nCount = 0;
    int32_t m_nNext = 0;  // the buffer the next play takes

    bool Loaded() const { return !m_apBuffer.empty(); }
};

// Reads file (a stored path) into count buffers on mixer (null: there is no
// sound device, and nothing is done). A failure writes its report line and
// leaves the sound silent. volume 0 leaves the buffers at full volume.
bool LoadSound(cMixer* mixer, cSound& sound, const std::string& file, int32_t count, int32_t volume);

// Stops the next buffer, rewinds and starts it (flags 0: once, 1: looping),
// then moves on to the following buffer.
void PlaySound(cSound& sound, int flags);

// With bRelative the buffer's current volume is added. Clamped to
// -10000..0; returns the value set (0 when there is no such buffer).
int32_t SetSoundVolume(cSound& sound, int buffer, int32_t volume, bool bRelative);

void ReleaseSound(cSound& sound);
