/*
 * Builds player 1's input word from the key configuration's bindings. Each frame it polls the
 * allowed joysticks once into a JOYSTICKFRAME. It then tests bindings 0 to 3 as left, right, up
 * and down, and the bindings after them as buttons 1 upward. Each binding reads either the
 * keyboard or its joystick's snapshot from that frame.
 */
#include "input/ConfiguredModeInput.h"

#include <algorithm>
#include <array>

#include "input/JoystickAxes.h"

namespace {

constexpr int kDirectionBindings = 4;  // left, right, up, down come first

struct JOYSTICKFRAME {
    std::array<JOYSTICKREADING, kMaxJoysticks> aReading{};
    // When a joystick's poll failed, every binding on it is inactive.
    std::array<bool, kMaxJoysticks> aRead{};  // read and answered this frame
};

bool IsBindingActive(const KEYBINDING& binding, cInputDevices& devices, const JOYSTICKFRAME& joysticks) {
    if (binding.m_nDevice == kKeyboardDevice) return devices.IsKeyDown(binding.m_nCode);
    if (binding.m_nDevice < 0 || binding.m_nDevice >= kMaxJoysticks) return false;
    const size_t joystick = static_cast<size_t>(binding.m_nDevice);
    if (!joysticks.aRead[joystick]) return false;
    const JOYSTICKREADING& reading = joysticks.aReading[joystick];
    // A code that names an axis direction is checked against the directions derived from the axes;
    // any other code is taken as a button mask.
    if (const uint16_t direction = AxisCodeDirection(binding.m_nCode)) return (DirBitsFromAxes(reading) & direction) != 0;
    return (reading.dwButtons & binding.m_nCode) != 0;
}

}  // namespace

INPUTWORD ReadConfiguredMode(cInputDevices& devices, cJoystickPoller& joysticks, const cKeyConfig& config) {
    const int knownJoysticks = std::clamp(devices.JoystickCount(), 0, kMaxJoysticks);
    // Clamping both counts means no more joysticks are polled than the devices know, and never
    // more than kMaxJoysticks.
    const int joystickCount = static_cast<int>(std::min<uint32_t>(config.m_nJoystickCount, static_cast<uint32_t>(knownJoysticks)));
    JOYSTICKFRAME frame;
    for (int n = 0; n < joystickCount; ++n)
        frame.aRead[static_cast<size_t>(n)] = joysticks.Poll(devices, n, frame.aReading[static_cast<size_t>(n)]);

    auto active = [&](int index) {
        return IsBindingActive(config.m_aBinding[static_cast<size_t>(index)], devices, frame);
    };
    INPUTWORD word;
    // Because of the else, when both left and right bindings are active only left is set; up and
    // down work the same way.
    if (active(0))
        word.dirBits |= kDirLeft;
    else if (active(1))
        word.dirBits |= kDirRight;
    if (active(2))
        word.dirBits |= kDirUp;
    else if (active(3))
        word.dirBits |= kDirDown;

    // A count of 7 gives 3 buttons (bindings 4 to 6 drive buttons 1 to 3), a count under 4 gives
    // none, and a count above kKeyBindingCount is cut down to it.
    const uint32_t bindingCount = std::clamp<uint32_t>(config.m_nBindingCount, kDirectionBindings, kKeyBindingCount);
    const int buttonCount = static_cast<int>(bindingCount) - kDirectionBindings;
    for (int j = 0; j < buttonCount; ++j)
        if (active(kDirectionBindings + j)) word.buttons |= ButtonBit(j + 1);
    return word;
}
