#pragma once
// One player's input device: the word of the current frame and everything
// kept about it between frames (menu repeat and press latch, the histories
// the key conditions read, the ring of past raw words) plus the joystick
// button map of the fixed mode. Player 1 (number 0) is the hero's device.
#include <cstdint>

#include "input/ButtonEdge.h"
#include "input/DirectionRepeat.h"
#include "input/FixedModeInput.h"
#include "input/InputHistory.h"
#include "input/InputWord.h"
#include "input/RawInputRing.h"

class cPlayerInput {
public:
    INPUTWORD m_Word;  // rebuilt by every poll; a replay may overwrite it
    JOYBUTTONMAP m_aJoyButtonMap = DefaultJoystickButtonMap();

    void SetRepeatTiming(int nDelay, int nInterval) { m_Repeat.SetTiming(nDelay, nInterval); }
    void SetDefaultButtonMap() { m_aJoyButtonMap = DefaultJoystickButtonMap(); }

    // Menus: call each once per frame on their copy of m_Word.
    void RepeatDirections(INPUTWORD& word) { m_Repeat.RepeatDirections(word); }
    void ButtonEdge(INPUTWORD& word, uint16_t mask) { m_Edge.ButtonEdge(word, mask); }

    // Stage: once per frame after the word is final; reset at stage set-up.
    void UpdateHistory() { m_History.Update(m_Word); }
    void ResetHistory() { m_History.Reset(); }
    const cInputHistory& History() const { return m_History; }
    int FirstActiveDirection() const { return m_History.FirstActiveDirection(); }

    void UpdateRawRing() { m_RawRing.Update(m_Word); }
    INPUTWORD RawInputAt(int nFramesAgo) const { return m_RawRing.At(nFramesAgo); }

private:
    cDirectionRepeat m_Repeat;
    cButtonEdge m_Edge;
    cInputHistory m_History;
    cRawInputRing m_RawRing;
};
