/*
 * Converts volumes in hundredths of a decibel into linear gains, including a stereo pan that turns
 * down one side, and maps the sound-effect option level to a volume.
 */
#include "sound/Volume.h"

#include <algorithm>
#include <cmath>

int32_t ClampVolume(int32_t volume) { return std::clamp(volume, kVolumeSilent, kVolumeFull); }

float VolumeGain(int32_t volume) {
    volume = ClampVolume(volume);
    if (volume == kVolumeSilent) return 0.0f;
    // The gain is 10^(volume/2000). For example, -600 is six decibels down and gives about 0.5.
    return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

sStereoGain StereoGain(int32_t volume, int32_t pan) {
    pan = std::clamp(pan, -10000, 10000);
    sStereoGain gain;
    gain.left = VolumeGain(volume - std::max(pan, 0));
    gain.right = VolumeGain(volume + std::min(pan, 0));
    return gain;
}

int32_t SeVolumeOfLevel(int level) {
    const int last = static_cast<int>(kSeVolumeTable.size()) - 1;
    return kSeVolumeTable[static_cast<size_t>(std::clamp(level, 0, last))];
}
