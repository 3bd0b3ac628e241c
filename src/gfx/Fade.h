#pragma once
// A whole-screen fade level: 0 is black, 255 the full picture.
#include <algorithm>

class cFade {
public:
    // One step towards full brightness; true when it is reached.
    bool StepIn(int step) {
        m_nLevel = std::min(255, m_nLevel + std::max(1, step));
        return m_nLevel == 255;
    }
    // One step towards black; true when it is reached.
    bool StepOut(int step) {
        m_nLevel = std::max(0, m_nLevel - std::max(1, step));
        return m_nLevel == 0;
    }
    int Level() const { return m_nLevel; }

private:
    int m_nLevel = 0;
};
