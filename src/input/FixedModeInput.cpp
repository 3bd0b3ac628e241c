/*
 * Reads joystick 0 first, then fills the directions and the buttons from the keyboard only where
 * the joystick left them empty, including when it could not be read.
 */
#include "input/FixedModeInput.h"

#include "input/JoystickAxes.h"

namespace {

// Windows virtual-key codes, in input word order.
constexpr int kCursorKeys[] = {37, 39, 38, 40};  // left, right, up, down
constexpr uint16_t kCursorBits[] = {kDirLeft, kDirRight, kDirUp, kDirDown};
constexpr char kButtonKeys[kInputButtonCount] = {'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};

}  // namespace

JOYBUTTONMAP DefaultJoystickButtonMap() {
    JOYBUTTONMAP map{};
    // Mask 1 << i maps game button 1 to joystick bit 0 and game button 8 to bit 7.
    for (int i = 0; i < kInputButtonCount; ++i) map[static_cast<size_t>(i)] = 1u << i;
    return map;
}

INPUTWORD ReadFixedMode(cInputDevices& devices, cJoystickPoller& joysticks, const JOYBUTTONMAP& buttonMap) {
    INPUTWORD word;
    JOYSTICKREADING reading;
    if (joysticks.Poll(devices, 0, reading)) {
        word.dirBits = DirBitsFromAxes(reading);
        for (int i = 0; i < kInputButtonCount; ++i)
            if (reading.dwButtons & buttonMap[static_cast<size_t>(i)]) word.buttons |= ButtonBit(i + 1);
    }
    // The cursor keys are read only when the joystick gave no direction.
    if (DirCode(word) == kDirCodeNeutral) {
        for (int i = 0; i < 4; ++i)
            if (devices.IsKeyDown(kCursorKeys[i])) word.dirBits |= kCursorBits[i];
    }
    // Any joystick button suppresses all eight keyboard buttons for the frame.
    if (word.buttons == 0) {
        for (int i = 0; i < kInputButtonCount; ++i)
            if (devices.IsKeyDown(kButtonKeys[i])) word.buttons |= ButtonBit(i + 1);
    }
    return word;
}
