#pragma once
// The configured reading mode: player 1's controls follow the bindings of
// the key configuration, each one a keyboard key or a joystick button mask
// or axis direction. Left wins over right and up over down when both are
// bound and active.
#include "data/KeyConfig.h"
#include "input/InputDevices.h"
#include "input/InputWord.h"
#include "input/JoystickPoller.h"

// Reads joysticks 0 .. n-1 once each, n being the configuration's joystick
// count limited to the joysticks the devices know, then evaluates the
// bindings. A configuration that slipped past validation is still read
// safely: the count of bindings is held to 4..12, a binding on a device
// outside 0..8 is never active, the joystick count is held to 0..8.
INPUTWORD ReadConfiguredMode(cInputDevices& devices, cJoystickPoller& joysticks, const cKeyConfig& config);
