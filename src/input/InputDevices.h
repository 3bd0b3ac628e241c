#pragma once
// What the input logic reads from the machine once per frame: whether a key
// is held, named by its Windows virtual-key code (the codes the key
// configuration stores), and the position and buttons of a joystick. The
// real devices and the test fakes both sit behind this.
#include <cstdint>

struct JOYSTICKREADING {
    uint32_t dwXpos = 32767;  // 0..65535, left/up at 0
    uint32_t dwYpos = 32767;
    uint32_t dwButtons = 0;   // bit i: button i (0..31)
};

class cInputDevices {
public:
    virtual ~cInputDevices() = default;
    // True while the key with this virtual-key code is held (for the
    // side-neutral Shift, Control and Alt codes: either side).
    virtual bool IsKeyDown(int nVirtualKey) const = 0;
    // Reads joystick nJoystick (0..7); false when it is not connected.
    virtual bool ReadJoystick(int nJoystick, JOYSTICKREADING& reading) = 0;
    // Joystick numbers handed out so far (0..8): those found at start-up and
    // those plugged in since. A number stays with its joystick while it is
    // unplugged, so its reads fail until it comes back.
    virtual int JoystickCount() const = 0;
};
