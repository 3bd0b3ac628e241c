#pragma once
// Recording the first player's input words (INPUTWORD's direction bits and
// buttons) frame by frame and playing them back.
//
// Process-wide there are two recordings: the stage being played (saved by
// F1) and the stage played before it (F2), each with the play state taken
// at its stage start. A replay play loads its file into g_ReplayNow and
// never records.
#include <cstddef>
#include <cstdint>

#include "data/Progress.h"
#include "data/ReplayData.h"

class cReplay {
public:
    // Records one frame: a frame equal to the last one extends its run.
    void ReplayAppend(uint16_t dirBits, uint16_t btnBits);
    // Fills the next frame's input and returns 0; returns 1 (and leaves the
    // words alone) once either stream is exhausted.
    int ReplayNext(uint16_t& dirBits, uint16_t& btnBits);
    // Empties both streams and zeroes the playback position.
    void ReplayReset();
    // Back to the first frame.
    void ReplayRewind();

    // Whether anything was recorded (a recording without directions is not
    // worth saving).
    bool HasDirections() const { return !m_Data.m_anDir.empty(); }

    cReplayData m_Data;

private:
    size_t m_nDirPos = 0;
    size_t m_nBtnPos = 0;
    uint32_t m_nDirCount = 0;  // frames already played of the current run
    uint32_t m_nBtnCount = 0;
};

extern cReplay g_ReplayNow;
extern cReplay g_ReplayPrev;
// The play state at the start of the stage of each recording.
extern cProgress g_ReplayNowStart;
extern cProgress g_ReplayPrevStart;

// Recording `which`: 0 the current stage, 1 the previous one.
cReplay& ReplayRecording(int which);
const cProgress& ReplayStartSnapshot(int which);

// A recorded stage starts: the current recording and its snapshot become
// the previous ones, the play state is taken as the new snapshot, and the
// new recording starts empty with nowMs (the millisecond clock) as its
// seed. Returns the seed for the stage's random generator.
uint32_t ReplayStageStart(const cProgress& playState, uint32_t nowMs);

// A new run (not a replay): both recordings empty, both snapshots reset.
void ResetReplayRecordings();
