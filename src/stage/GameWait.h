#pragma once
// A command that stops the whole game for a while: a game wait, a message
// read with the advance key, an effect or a picture played out. The stage
// runs a loop of still frames until the wait is over; the frames of the
// game proper do not advance meanwhile.
#include <cstdint>

#include "input/InputWord.h"

class cStageWorld;

enum eWaitKind : int { WAIT_GAME = 0, WAIT_MESSAGE = 1, WAIT_EFFECT = 2, WAIT_PICTURE = 3 };

// What a stopped game waits for.
struct sWaitRequest {
    int nKind = WAIT_GAME;
    int nLeadIn = 0;     // loop frames at the start in which the key is not looked at
    bool bKey = false;   // wait for a new press of button 1
    int32_t nFrames = 0; // frames to wait without the key
};

// How one frame of the wait loop went.
enum class eWaitStep {
    Still,   // the wait goes on: draw a still frame
    Pressed, // button 1 ended it
    Elapsed, // its frames ran out
};

// The wait loop's rule, frame by frame. A press counts only as an edge
// over the loop's own frames: a button held when the wait starts must be
// let go and pressed again, and a press during the lead-in is spent.
class cWaitLoop {
public:
    cWaitLoop(const sWaitRequest& request, bool bButtonHeldAtStart)
        : m_Request(request), m_bWasDown(bButtonHeldAtStart) {}
    eWaitStep Frame(const INPUTWORD& word);

private:
    sWaitRequest m_Request;
    bool m_bWasDown;
};

// What the stage gives the commands that stop the game.
class cGameStop {
public:
    virtual ~cGameStop() = default;
    // The program asked to close while the stage stood still: the display
    // commands then do nothing.
    virtual bool Closing() const = 0;
    // Runs the wait loop for world.m_Wait and returns when it is over.
    virtual void Stop(cStageWorld& world) = 0;
};

// The system sound that ends a wait by the key.
int WaitEndSound(int nKind);

// Stops the game for request (nothing happens without a stage around the
// world, as in tests of single commands).
void StopGame(cStageWorld& world, const sWaitRequest& request);
bool GameClosing(const cStageWorld& world);
