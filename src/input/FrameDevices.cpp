/*
 * Keeps a global pointer to the active devices that is never null: it starts at, and falls back
 * to, idle devices that report no keys and no joysticks.
 */
#include "input/FrameDevices.h"

namespace {

class cIdleDevices : public cInputDevices {
public:
    bool IsKeyDown(int) const override { return false; }
    bool ReadJoystick(int, JOYSTICKREADING&) override { return false; }
    int JoystickCount() const override { return 0; }
};

cIdleDevices g_IdleDevices;
cInputDevices* g_pDevices = &g_IdleDevices;

}  // namespace

cInputDevices& FrameDevices() { return *g_pDevices; }

// The pointer is stored as given, so the devices must stay alive while they are installed.
void SetFrameDevices(cInputDevices* devices) { g_pDevices = devices ? devices : &g_IdleDevices; }
