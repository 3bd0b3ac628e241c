#pragma once
// The fixed reading mode: joystick 0 together with the built-in keys (cursor
// keys; Z X C V A S D F for buttons 1 to 8). The joystick has priority:
// a joystick direction hides the cursor keys, and any joystick button hides
// all eight keyboard buttons for that frame.
#include <array>
#include <cstdint>

#include "input/InputDevices.h"
#include "input/InputWord.h"
#include "input/JoystickPoller.h"

// Joystick button mask of each game button 1..8; a game button is held when
// the joystick's buttons AND its mask are non-zero.
using JOYBUTTONMAP = std::array<uint32_t, kInputButtonCount>;

// Game button i + 1 is joystick button i.
JOYBUTTONMAP DefaultJoystickButtonMap();

INPUTWORD ReadFixedMode(cInputDevices& devices, cJoystickPoller& joysticks, const JOYBUTTONMAP& buttonMap);
