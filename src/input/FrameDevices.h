#pragma once
// The devices the game reads this run, for code that asks about a key of its
// own (the replay hot keys, the pause key) besides the input word. The shell
// installs the real devices at start-up; until then, and in tests and tools,
// nothing is held and no joystick is connected. Game thread.
#include "input/InputDevices.h"

cInputDevices& FrameDevices();
// nullptr restores the idle devices.
void SetFrameDevices(cInputDevices* devices);
