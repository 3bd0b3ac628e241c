/*
 * Turns a joystick reading into direction bits by checking each axis against the two thresholds,
 * and maps the four axis binding codes to the direction bits they name.
 */
#include "input/JoystickAxes.h"

#include "input/InputWord.h"

uint16_t DirBitsFromAxes(const JOYSTICKREADING& reading) {
    uint16_t bits = 0;
    // Each axis gives at most one of its two directions. For example, dwXpos 5000 sets left, and
    // 32767 sets nothing.
    if (reading.dwXpos <= kAxisLowThreshold)
        bits |= kDirLeft;
    else if (reading.dwXpos >= kAxisHighThreshold)
        bits |= kDirRight;
    if (reading.dwYpos <= kAxisLowThreshold)
        bits |= kDirUp;
    else if (reading.dwYpos >= kAxisHighThreshold)
        bits |= kDirDown;
    return bits;
}

uint16_t AxisCodeDirection(uint16_t code) {
    switch (code) {
        case kAxisCodeLeft: return kDirLeft;
        case kAxisCodeRight: return kDirRight;
        case kAxisCodeUp: return kDirUp;
        case kAxisCodeDown: return kDirDown;
        default: return 0;
    }
}
