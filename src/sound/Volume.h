#pragma once
// Volumes are hundredths of a decibel below the sound's own level, the way
// the game's data and options store them: 0 is the file's own level,
// -10000 is silence.
#include <array>
#include <cstdint>

inline constexpr int32_t kVolumeSilent = -10000;
inline constexpr int32_t kVolumeFull = 0;

int32_t ClampVolume(int32_t volume);
// The linear gain of a volume; exactly 0 at silence.
float VolumeGain(int32_t volume);

// Pan in hundredths of a decibel, -10000 (left only) .. 10000 (right only):
// the far side is attenuated, the near side keeps the volume.
struct sStereoGain {
    float left = 1.0f;
    float right = 1.0f;
};
sStereoGain StereoGain(int32_t volume, int32_t pan);

// The sound-effect volume option 0..10 as a volume.
inline constexpr std::array<int32_t, 11> kSeVolumeTable = {-10000, -3000, -2000, -1300, -800, -500,
                                                          -300,   -150,  -80,   -30,   0};
// Levels outside 0..10 take the nearest end of the table.
int32_t SeVolumeOfLevel(int level);
