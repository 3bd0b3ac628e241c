#pragma once
// Button presses for menus: a press shows on one frame only, and the next
// press among the watched buttons shows only after all of them were let go,
// so a held confirm button cannot run through several menus.
#include <cstdint>

#include "input/InputWord.h"

class cButtonEdge {
public:
    // Watches the buttons in mask (0: all eight). The first watched button
    // found pressed while the latch is free passes and sets the latch (other
    // buttons of the word stay as they are); otherwise every watched bit is
    // cleared, and the latch is freed once no watched button is held.
    void ButtonEdge(INPUTWORD& word, uint16_t mask);

private:
    bool m_bLatched = false;
};
