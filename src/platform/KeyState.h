#pragma once
// Which keys are held, by SDL scancode (physical key). Written from key
// events (the main thread's SDL events, or a key script on the game thread)
// and read by the game thread's input poll; every entry is atomic, so a
// reader never needs a lock and always sees a whole key's state.
#include <array>
#include <atomic>

class cKeyState {
public:
    static constexpr int kScancodeCount = 512;

    void Set(int nScancode, bool bDown);
    bool IsDown(int nScancode) const;
    // True while any key of the virtual-key code is held.
    bool IsVirtualKeyDown(int nVirtualKey) const;

private:
    std::array<std::atomic<bool>, kScancodeCount> m_abDown{};
};

// The program's one keyboard.
cKeyState& KeyState();
