#pragma once
// Reading joysticks without asking a missing one every frame: a joystick
// whose read failed is left alone for kJoystickRetryFrames frames and then
// tried again. Each joystick keeps its own flag and countdown, so one
// unplugged joystick never silences the others.
#include <array>

#include "data/KeyConfig.h"
#include "input/InputDevices.h"

inline constexpr int kJoystickRetryFrames = 120;

class cJoystickPoller {
public:
    // Call at most once per joystick and frame. Reads joystick nJoystick when
    // it answered last time or its countdown has run out; true when it was
    // read and answered this frame. Numbers outside 0..7 are never read.
    bool Poll(cInputDevices& devices, int nJoystick, JOYSTICKREADING& reading);
    bool IsPresent(int nJoystick) const;

private:
    struct JOYSTICKSTATE {
        bool bPresent = false;  // answered on its last read
        int nRetryCountdown = 0;
    };
    std::array<JOYSTICKSTATE, kMaxJoysticks> m_aState{};
};
