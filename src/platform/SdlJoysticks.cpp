#include "platform/SdlJoysticks.h"

#include <SDL.h>

#include <string>

#include "core/Report.h"

namespace {

// What tells one device from another across unplugging: its model (GUID and
// name) and, where the driver knows one, its serial number. Two pads of the
// same model without serials are told apart only by the order they return in.
std::string DeviceIdentity(SDL_Joystick* joystick) {
    char guid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), guid, sizeof guid);
    std::string identity = guid;
    if (const char* name = SDL_JoystickName(joystick)) identity += std::string("|") + name;
    if (const char* serial = SDL_JoystickGetSerial(joystick)) identity += std::string("|") + serial;
    return identity;
}

}  // namespace

bool cSdlJoysticks::Open() {
    if (m_bOpen) return true;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        Report("SDL joystick : %s", SDL_GetError());
        return false;
    }
    m_bOpen = true;
    // The devices present now, in device order; SDL also announces each of
    // them with an added event, which then finds it already open.
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) Add(index);
    return true;
}

void cSdlJoysticks::Add(int nDeviceIndex) {
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(nDeviceIndex);
    if (instance < 0 || m_Devices.count(instance)) return;
    SDL_Joystick* joystick = SDL_JoystickOpen(nDeviceIndex);
    if (!joystick) {
        Report("SDL joystick %d : %s", nDeviceIndex, SDL_GetError());
        return;
    }
    if (m_Slots.Attach(DeviceIdentity(joystick), instance) < 0) {  // eight joysticks are all the game reads
        SDL_JoystickClose(joystick);
        return;
    }
    m_Devices[instance] = joystick;
    // Start from what the device holds now, not from its next change.
    for (int axis = 0; axis < 2 && axis < SDL_JoystickNumAxes(joystick); ++axis)
        m_Slots.SetAxis(instance, axis, SDL_JoystickGetAxis(joystick, axis));
    if (SDL_JoystickNumHats(joystick) > 0) m_Slots.SetHat(instance, 0, SDL_JoystickGetHat(joystick, 0));
    for (int button = 0; button < 32 && button < SDL_JoystickNumButtons(joystick); ++button)
        m_Slots.SetButton(instance, button, SDL_JoystickGetButton(joystick, button) != 0);
}

void cSdlJoysticks::Remove(int32_t nInstance) {
    m_Slots.Detach(nInstance);
    auto found = m_Devices.find(nInstance);
    if (found == m_Devices.end()) return;
    SDL_JoystickClose(found->second);
    m_Devices.erase(found);
}

void cSdlJoysticks::HandleEvent(const SDL_Event& event) {
    if (!m_bOpen) return;
    switch (event.type) {
    case SDL_JOYDEVICEADDED:
        Add(event.jdevice.which);
        break;
    case SDL_JOYDEVICEREMOVED:
        Remove(event.jdevice.which);
        break;
    case SDL_JOYAXISMOTION:
        m_Slots.SetAxis(event.jaxis.which, event.jaxis.axis, event.jaxis.value);
        break;
    case SDL_JOYHATMOTION:
        m_Slots.SetHat(event.jhat.which, event.jhat.hat, event.jhat.value);
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        m_Slots.SetButton(event.jbutton.which, event.jbutton.button, event.jbutton.state == SDL_PRESSED);
        break;
    default:
        break;
    }
}

void cSdlJoysticks::Close() {
    if (!m_bOpen) return;
    for (auto& [instance, joystick] : m_Devices) {
        m_Slots.Detach(instance);
        SDL_JoystickClose(joystick);
    }
    m_Devices.clear();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    m_bOpen = false;
}

cSdlJoysticks& Joysticks() {
    static cSdlJoysticks joysticks;
    return joysticks;
}

static_assert(kHatUp == SDL_HAT_UP && kHatRight == SDL_HAT_RIGHT && kHatDown == SDL_HAT_DOWN && kHatLeft == SDL_HAT_LEFT);
