#pragma once
// An Ogg Vorbis music player streamed into the mixer, with the operations
// the music controller uses: load a file, play, stop, and a loop count
// (kLoopForever loops endlessly, 0 plays once). A loop continues from the
// last sample straight into the first, without a gap. Safe from any thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/MixerSource.h"

class cMixer;
class cVorbisDecoder;

class cOggPlayer : public cMixerSource {
public:
    static constexpr int32_t kLoopForever = 2147483647;

    explicit cOggPlayer(cMixer& mixer);
    ~cOggPlayer() override;
    cOggPlayer(const cOggPlayer&) = delete;
    cOggPlayer& operator=(const cOggPlayer&) = delete;

    // Replaces what was loaded (stopping it). False when the file cannot be
    // read or decoded; nothing is loaded then.
    bool Load(const std::string& storedPath);
    // Starts (or goes on) from the current position.
    void Play();
    // Stops and rewinds.
    void Stop();
    // How often the end goes back to the start.
    void SetLoop(int32_t count);
    bool IsPlaying() const;

    void Mix(float* out, int frames) override;

private:
    // Decodes into the look-ahead, looping at the end; false at the end.
    bool Refill();

    cMixer& m_Mixer;
    std::unique_ptr<cVorbisDecoder> m_pDecoder;
    bool m_bPlaying = false;
    int32_t m_nLoopsLeft = 0;
    int32_t m_nLoopCount = 0;
    // Decoded frames not yet mixed, and the position between them.
    std::vector<float> m_afPending;
    size_t m_nPendingFrames = 0;
    size_t m_nRead = 0;       // whole frames consumed
    uint64_t m_qwFraction = 0;  // 32-bit fraction between frame m_nRead and the next
    uint64_t m_qwStep = 0;    // source frames per output frame, 32.32
};
