/*
 * Polls each joystick with a back-off. A failed read starts a countdown, and until it runs out
 * Poll returns false without asking the device.
 */
#include "input/JoystickPoller.h"

namespace {

bool IsJoystickNumber(int nJoystick) { return nJoystick >= 0 && nJoystick < kMaxJoysticks; }

}  // namespace

bool cJoystickPoller::Poll(cInputDevices& devices, int nJoystick, JOYSTICKREADING& reading) {
    if (!IsJoystickNumber(nJoystick)) return false;
    JOYSTICKSTATE& state = m_aState[static_cast<size_t>(nJoystick)];
    // A missing joystick uses one call per frame to count down. With 120 frames it is read again
    // on the 121st call after the failure.
    if (!state.bPresent && state.nRetryCountdown > 0) {
        --state.nRetryCountdown;
        return false;
    }
    // The reading is cleared before each read, so any field the device does not fill is zero
    // rather than a leftover value.
    reading = JOYSTICKREADING();
    state.bPresent = devices.ReadJoystick(nJoystick, reading);
    if (!state.bPresent) state.nRetryCountdown = kJoystickRetryFrames;
    return state.bPresent;
}

bool cJoystickPoller::IsPresent(int nJoystick) const {
    return IsJoystickNumber(nJoystick) && m_aState[static_cast<size_t>(nJoystick)].bPresent;
}
