#pragma once
// The joysticks as the game numbers them (0..7), kept from device events.
// Numbers are handed out in the order devices appear; an unplugged joystick
// keeps its number and reads as not connected, and takes the same number
// again when the same device comes back. Events arrive on the main thread,
// reads come from the game thread: the state sits behind a lock.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// Axis values as the game reads them: 0 left/up, 65535 right/down.
inline constexpr uint32_t kJoystickAxisMax = 65535;

// SDL's hat bits.
inline constexpr uint8_t kHatUp = 1;
inline constexpr uint8_t kHatRight = 2;
inline constexpr uint8_t kHatDown = 4;
inline constexpr uint8_t kHatLeft = 8;

// SDL's -32768..32767 to 0..65535.
constexpr uint32_t JoystickAxisFromSdl(int16_t value) { return static_cast<uint32_t>(value + 32768); }

// A D-pad reported as a hat drives the axes too: a pressed hat direction
// overrides the stick on its axis, a centred hat leaves the stick's value.
void ApplyHatToAxes(uint8_t hat, uint32_t& x, uint32_t& y);

struct sJoystickSnapshot {
    uint32_t nX = 32768;
    uint32_t nY = 32768;
    uint32_t nButtons = 0;  // bit i: button i (0..31)
};

class cJoystickSlots {
public:
    static constexpr int kMaxJoysticks = 8;

    // A device appeared. identity tells devices apart across unplugging (model
    // and serial); nInstance is its id while plugged in. Returns its number,
    // or -1 when all eight numbers belong to other devices.
    int Attach(const std::string& identity, int32_t nInstance);
    // A device went away: its number stays, reading as not connected.
    // Returns its number, or -1 when it had none.
    int Detach(int32_t nInstance);
    int NumberOf(int32_t nInstance) const;

    void SetAxis(int32_t nInstance, int nAxis, int16_t value);  // axes 0 (X) and 1 (Y)
    void SetHat(int32_t nInstance, int nHat, uint8_t hat);      // hat 0 drives the axes
    void SetButton(int32_t nInstance, int nButton, bool bDown); // buttons 0..31

    // False when the number was never handed out or its device is unplugged.
    bool Read(int nJoystick, sJoystickSnapshot& snapshot) const;
    // Numbers handed out so far (0..8).
    int Count() const;

private:
    struct sSlot {
        std::string identity;
        int32_t nInstance = -1;  // -1 while unplugged
        uint32_t nStickX = 32768;
        uint32_t nStickY = 32768;
        uint8_t hat = 0;
        uint32_t nButtons = 0;
    };
    sSlot* Find(int32_t nInstance);
    const sSlot* Find(int32_t nInstance) const;

    mutable std::mutex m_Mutex;
    std::vector<sSlot> m_Slots;
};
