#pragma once
// Headless runs have no device: the mixer is played into a WAV file on the
// game's clock instead, so a run of N frames at 60 frames per second leaves
// exactly N / 60 seconds of sound. A thread keeps the recording near the
// clock in whole mixer blocks; a request that changes the sound first brings
// it up to the clock exactly, so everything starts on its own frame, and
// the same run always gives the same file.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "sound/WavWriter.h"

class cClock;
class cMixer;

class cAudioRecorder {
public:
    cAudioRecorder(cMixer& mixer, cClock& clock);
    ~cAudioRecorder();

    // False when the file cannot be written.
    bool Start(const std::string& hostPath);
    // Mixes up to the clock's present time.
    void CatchUp();
    // Mixes up to the clock, completes the file; false when writing failed.
    bool Finish();
    uint64_t Frames() const;

private:
    void Run();
    uint64_t ClockFrames();
    // Renders up to target frames (lock held).
    void RenderTo(uint64_t target);

    cMixer& m_Mixer;
    cClock& m_Clock;
    mutable std::mutex m_Mutex;
    cWavFileWriter m_Writer;
    uint64_t m_qwDone = 0;
    bool m_bStarted = false;
    std::atomic<bool> m_bStop{false};
    std::thread m_Thread;
};
