#pragma once
// The real devices behind the input logic: the keyboard state kept from key
// events and the joysticks kept from SDL's joystick events.
#include "input/InputDevices.h"

class cKeyState;
class cJoystickSlots;

class cPlatformInputDevices : public cInputDevices {
public:
    // joysticks may be null: a run without joysticks (headless) has none.
    cPlatformInputDevices(const cKeyState& keys, const cJoystickSlots* joysticks);

    bool IsKeyDown(int nVirtualKey) const override;
    bool ReadJoystick(int nJoystick, JOYSTICKREADING& reading) override;
    int JoystickCount() const override;

private:
    const cKeyState& m_Keys;
    const cJoystickSlots* m_pJoysticks;
};
