#pragma once
// SDL's joysticks behind the game's joystick numbers. Everything here runs on
// the main thread, which owns SDL: opening the devices present at start (in
// device order), following plug and unplug events, and turning axis, hat and
// button events into the per-number state that the game thread reads
// through Slots().
#include <cstdint>
#include <map>

#include "platform/JoystickSlots.h"

union SDL_Event;
struct _SDL_Joystick;

class cSdlJoysticks {
public:
    cSdlJoysticks() = default;
    ~cSdlJoysticks() { Close(); }
    cSdlJoysticks(const cSdlJoysticks&) = delete;
    cSdlJoysticks& operator=(const cSdlJoysticks&) = delete;

    // Starts SDL's joystick subsystem and opens the joysticks present.
    bool Open();
    // Handles a joystick event (others are ignored): devices added or
    // removed, axis, hat and button changes.
    void HandleEvent(const SDL_Event& event);
    // Closes every device and ends the subsystem.
    void Close();

    const cJoystickSlots& Slots() const { return m_Slots; }

private:
    void Add(int nDeviceIndex);
    void Remove(int32_t nInstance);

    bool m_bOpen = false;
    std::map<int32_t, _SDL_Joystick*> m_Devices;  // by SDL instance id
    cJoystickSlots m_Slots;
};

// The program's joysticks.
cSdlJoysticks& Joysticks();
