#include "input/ButtonEdge.h"

void cButtonEdge::ButtonEdge(INPUTWORD& word, uint16_t mask) {
    if (mask == 0) mask = kAllButtons;
    const bool anyPressed = (word.buttons & mask) != 0;
    if (anyPressed && !m_bLatched) {
        m_bLatched = true;  // this press passes, with whatever else is held
        return;
    }
    word.buttons &= static_cast<uint16_t>(~mask);
    if (!anyPressed) m_bLatched = false;
}
