#pragma once
// One frame of play after its input is final: the clear time, the time
// limit, the frame flags, then L sub-steps of activation, lifetimes,
// scrolling, characters, shots, keep areas and the stage events. A clear or
// a hero death ends the sub-steps at once and the frame is not drawn.
#include <cstdint>
#include <string>
#include <vector>

class cStageWorld;
class cStageRules;

enum class eFrameEnd {
    Draw,      // the sub-steps ran out: draw the stage
    Cleared,   // the stage was cleared
    HeroDied,  // the hero died (its death has been run)
};

struct sFrameOutcome {
    eFrameEnd end = eFrameEnd::Draw;
    std::string szDeathTrace;  // the cause, for the trace ("Dead 1" ... "Dead SP"); empty when none
};

// Steps 6 to 12 of a frame of play. A hero death is written to the trace
// with its cause, sounds and runs the hero's death; a death that clears the
// stage ends as Cleared.
sFrameOutcome RunFrameSteps(cStageWorld& world, cStageRules& rules);

// The sub-steps whose shots are tested against characters: nLevel 0 (or
// below) every one; else nLevel of them spread evenly from the first, the
// last sub-step taking up a shortfall.
std::vector<uint8_t> ShotCheckSchedule(int nSubSteps, int nLevel);
