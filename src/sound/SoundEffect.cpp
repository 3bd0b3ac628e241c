/*
 * Loads a WAV file into a rotation of voices that share one copy of its samples, and plays, sets
 * the volume of and releases them. LoadSound makes the first buffer from the decoded samples and
 * then count - 1 duplicates of it. PlaySound restarts the buffer at m_nNext and advances the
 * index, so up to count plays can overlap before the oldest is cut off.
 */
#include "sound/SoundEffect.h"

#include <algorithm>
#include <cstdint>

#include "core/Report.h"
#include "core/ShiftJis.h"
#include "platform/FileSystem.h"
#include "sound/Volume.h"
#include "sound/WavReader.h"

bool LoadSound(cMixer* mixer, cSound& sound, const std::string& file, int32_t count, int32_t volume) {
    // With no mixer the call succeeds and the sound stays unloaded, so later plays do nothing.
    if (!mixer) return true;
    // Releasing first means a failed load leaves the sound silent instead of keeping the old one.
    ReleaseSound(sound);
    const std::string shown = SjisForDisplay(file);
    // A count below 1 is refused with the memory message before the file is read.
    if (count < 1) {
        Report("%sのメモリ確保失敗！", shown.c_str());
        return false;
    }

    std::vector<uint8_t> bytes;
    sWavFile wav;
    if (!ReadWholeFile(file, bytes) || ParseWav(bytes, wav) != eWavError::None) {
        Report("%s読み込み失敗！", shown.c_str());
        return false;
    }
    auto data = std::make_shared<sSampleData>();
    if (ConvertWavSamples(wav, *data) != eWavError::None) {
        Report("%s生成失敗！", shown.c_str());
        return false;
    }

    sound.m_apBuffer.reserve(static_cast<size_t>(count));
    sound.m_apBuffer.push_back(std::make_unique<cSoundBuffer>(*mixer, std::move(data)));
    // Each duplicate starts stopped at the start, shares buffer 0's samples and takes its volume,
    // pan and frequency.
    for (int32_t i = 1; i < count; ++i) sound.m_apBuffer.push_back(sound.m_apBuffer[0]->Duplicate());
    sound.m_nCount = count;
    sound.m_nNext = 0;
    sound.m_szFileName = file;
    // Each buffer is set separately; SetSoundVolume clamps the value.
    if (volume != 0)
        for (int32_t i = 0; i < count; ++i) SetSoundVolume(sound, i, volume, false);
    return true;
}

void PlaySound(cSound& sound, int flags) {
    if (!sound.Loaded()) return;
    // An index outside the buffers is reset to 0 before use.
    if (sound.m_nNext < 0 || sound.m_nNext >= static_cast<int32_t>(sound.m_apBuffer.size())) sound.m_nNext = 0;
    cSoundBuffer& buffer = *sound.m_apBuffer[static_cast<size_t>(sound.m_nNext)];
    buffer.Stop();
    buffer.SetCurrentPosition(0);
    buffer.Play(flags != 0);
    // With count 3 the buffers are used in the order 0, 1, 2, 0, …
    if (++sound.m_nNext >= sound.m_nCount) sound.m_nNext = 0;
}

int32_t SetSoundVolume(cSound& sound, int buffer, int32_t volume, bool bRelative) {
    if (buffer < 0 || buffer >= static_cast<int>(sound.m_apBuffer.size())) return 0;
    cSoundBuffer& target = *sound.m_apBuffer[static_cast<size_t>(buffer)];
    int64_t wanted = volume;
    if (bRelative) wanted += target.Volume();
    // The sum is taken in 64 bits and clamped to int32 before ClampVolume; relative -3000 on a
    // buffer at -9000 gives -12000, which is set as -10000.
    const int32_t set = ClampVolume(static_cast<int32_t>(std::clamp<int64_t>(wanted, INT32_MIN, INT32_MAX)));
    target.SetVolume(set);
    return set;
}

void ReleaseSound(cSound& sound) {
    // Duplicates first, then the buffer whose samples they share.
    while (!sound.m_apBuffer.empty()) sound.m_apBuffer.pop_back();
    sound.m_nCount = 0;
    sound.m_nNext = 0;
}
