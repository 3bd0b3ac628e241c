#pragma once
// One voice of the mixer: a sound's samples with its own play position,
// volume, pan and frequency. Duplicates share the samples. Every call is
// safe from any thread.
#include <cstdint>
#include <memory>

#include "sound/SampleData.h"

class cMixer;

class cSoundBuffer {
public:
    cSoundBuffer(cMixer& mixer, std::shared_ptr<const sSampleData> data);
    ~cSoundBuffer();
    cSoundBuffer(const cSoundBuffer&) = delete;
    cSoundBuffer& operator=(const cSoundBuffer&) = delete;

    // A new voice on the same samples, stopped, at the start, with this
    // voice's volume, pan and frequency.
    std::unique_ptr<cSoundBuffer> Duplicate() const;

    void Play(bool bLoop);
    void Stop();
    // In frames of the sound; past the end it stops there.
    void SetCurrentPosition(uint64_t frame);
    bool IsPlaying() const;

    // Hundredths of a decibel, clamped to -10000..0.
    void SetVolume(int32_t volume);
    int32_t Volume() const;
    // -10000 (left) .. 10000 (right).
    void SetPan(int32_t pan);
    // Samples per second; 0 plays at the sound's own rate.
    void SetFrequency(uint32_t hz);

    const sSampleData& Data() const { return *m_pData; }

private:
    friend class cMixer;
    // Adds frames into out at the mixer's rate; the mixer's lock is held.
    void MixInto(float* out, int frames, int mixerRate);

    cMixer& m_Mixer;
    std::shared_ptr<const sSampleData> m_pData;
    uint64_t m_qwPos = 0;  // frames, 32.32 fixed point
    bool m_bPlaying = false;
    bool m_bLoop = false;
    int32_t m_nVolume = 0;
    int32_t m_nPan = 0;
    uint32_t m_nFrequency = 0;
};
