#pragma once
// Our own mixer: sound-effect voices and music sources summed into
// interleaved stereo float at one fixed rate. Voice and source changes may
// come from any thread; the mixer's lock keeps them whole against a render.
#include <cstdint>
#include <mutex>
#include <vector>

class cMixerSource;
class cSoundBuffer;

class cMixer {
public:
    // Blocks of rendering between which offline runs let the other threads
    // catch up; also the granularity of music timing checks in the tests.
    static constexpr int kBlockFrames = 256;

    explicit cMixer(int rate);
    ~cMixer();
    cMixer(const cMixer&) = delete;
    cMixer& operator=(const cMixer&) = delete;

    int Rate() const { return m_nRate; }

    // Renders frames of interleaved stereo, clipped to -1..1.
    void Render(float* out, int frames);
    // The same in blocks of at most kBlockFrames, waiting after each block
    // until every source is settled (at most about a second per block).
    void RenderSettled(float* out, int frames);
    // Frames rendered since the mixer was made.
    uint64_t FramesRendered() const;

    void AddSource(cMixerSource* source);
    void RemoveSource(cMixerSource* source);

    // The lock that guards every voice and source.
    std::mutex& Mutex() { return m_Mutex; }

private:
    friend class cSoundBuffer;
    void AddVoice(cSoundBuffer* voice);     // lock held by the caller
    void RemoveVoice(cSoundBuffer* voice);  // lock held by the caller
    bool SourcesSettled();
    void WaitSourcesSettled();

    const int m_nRate;
    mutable std::mutex m_Mutex;
    std::vector<cSoundBuffer*> m_apVoice;
    std::vector<cMixerSource*> m_apSource;
    uint64_t m_qwFrames = 0;
};
