/*
 * Stands in for cInputDevices in the input tests. Pressed keys live in a set, and each joystick
 * slot holds an optional reading. JoystickCount returns the public m_nJoystickCount, which tests
 * may set to values outside the joystick range.
 */
#pragma once
// Keys and joysticks set by a test; counts the joystick reads.
#include <array>
#include <optional>
#include <set>

#include "data/KeyConfig.h"
#include "input/InputDevices.h"

class cFakeInputDevices : public cInputDevices {
public:
    bool IsKeyDown(int nVirtualKey) const override { return m_Keys.count(nVirtualKey) != 0; }
    bool ReadJoystick(int nJoystick, JOYSTICKREADING& reading) override {
        if (nJoystick < 0 || nJoystick >= kMaxJoysticks) return false;
        const size_t n = static_cast<size_t>(nJoystick);
        // The read is counted before the plugged check, so Reads counts attempts, including those
        // on unplugged slots; indices outside the range are neither counted nor read.
        ++m_aReads[n];
        if (!m_aJoystick[n]) return false;
        reading = *m_aJoystick[n];
        return true;
    }
    int JoystickCount() const override { return m_nJoystickCount; }

    void Press(int nVirtualKey) { m_Keys.insert(nVirtualKey); }
    void Release(int nVirtualKey) { m_Keys.erase(nVirtualKey); }
    void Plug(int nJoystick, JOYSTICKREADING reading = {}) { m_aJoystick[static_cast<size_t>(nJoystick)] = reading; }
    void Unplug(int nJoystick) { m_aJoystick[static_cast<size_t>(nJoystick)].reset(); }
    int Reads(int nJoystick) const { return m_aReads[static_cast<size_t>(nJoystick)]; }

    int m_nJoystickCount = kMaxJoysticks;

private:
    std::set<int> m_Keys;
    std::array<std::optional<JOYSTICKREADING>, kMaxJoysticks> m_aJoystick{};
    std::array<int, kMaxJoysticks> m_aReads{};
};
