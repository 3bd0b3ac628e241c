/*
 * Adapts the key state and the joystick slots to the cInputDevices interface, copying a slot's
 * snapshot into a JOYSTICKREADING.
 */
#include "input/PlatformInputDevices.h"

#include "platform/JoystickSlots.h"
#include "platform/KeyState.h"

cPlatformInputDevices::cPlatformInputDevices(const cKeyState& keys, const cJoystickSlots* joysticks)
    : m_Keys(keys), m_pJoysticks(joysticks) {}

bool cPlatformInputDevices::IsKeyDown(int nVirtualKey) const { return m_Keys.IsVirtualKeyDown(nVirtualKey); }

bool cPlatformInputDevices::ReadJoystick(int nJoystick, JOYSTICKREADING& reading) {
    sJoystickSnapshot snapshot;
    // Without joystick slots every joystick reads as absent and the count is 0. A failed read
    // leaves the reading untouched.
    if (!m_pJoysticks || !m_pJoysticks->Read(nJoystick, snapshot)) return false;
    reading.dwXpos = snapshot.nX;
    reading.dwYpos = snapshot.nY;
    reading.dwButtons = snapshot.nButtons;
    return true;
}

int cPlatformInputDevices::JoystickCount() const { return m_pJoysticks ? m_pJoysticks->Count() : 0; }
