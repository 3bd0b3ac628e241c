#pragma once
// Menu-style key repeat for directions: a new direction shows at once, a
// held one again after the repeat delay and then every repeat interval.
// Horizontal and vertical directions repeat independently, so pressing up
// while right is held does not restart the right repeat.
#include <cstdint>

#include "input/InputWord.h"

inline constexpr int kDefaultRepeatDelay = 18;
inline constexpr int kDefaultRepeatInterval = 6;

class cDirectionRepeat {
public:
    // Frames; an interval below 1 is taken as 1.
    void SetTiming(int nDelay, int nInterval);

    // Call once per frame with the raw word; clears the direction bits that
    // are held and not due for a repeat in this frame.
    void RepeatDirections(INPUTWORD& word);

private:
    struct AXISHOLD {
        uint16_t wPrevious = 0;  // raw bits of the previous frame
        int64_t nHold = 0;       // frames since they last changed
    };
    uint16_t Repeat(uint16_t bits, AXISHOLD& axis) const;

    int m_nDelay = kDefaultRepeatDelay;
    int m_nInterval = kDefaultRepeatInterval;
    AXISHOLD m_Horizontal;
    AXISHOLD m_Vertical;
};
