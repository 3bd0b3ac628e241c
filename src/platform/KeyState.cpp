/*
 * Stores held keys by scancode in relaxed atomics. A virtual-key query checks each scancode mapped
 * to that code.
 */
#include "platform/KeyState.h"

#include <SDL_scancode.h>

#include "platform/VirtualKeys.h"

static_assert(cKeyState::kScancodeCount == SDL_NUM_SCANCODES);

void cKeyState::Set(int nScancode, bool bDown) {
    // Scancode 0 and out-of-range values are dropped, so IsDown reports them as up.
    if (nScancode <= 0 || nScancode >= kScancodeCount) return;
    m_abDown[static_cast<size_t>(nScancode)].store(bDown, std::memory_order_relaxed);
}

bool cKeyState::IsDown(int nScancode) const {
    if (nScancode <= 0 || nScancode >= kScancodeCount) return false;
    return m_abDown[static_cast<size_t>(nScancode)].load(std::memory_order_relaxed);
}

bool cKeyState::IsVirtualKeyDown(int nVirtualKey) const {
    for (uint16_t scancode : ScancodesOfVirtualKey(nVirtualKey).anScancode)
        if (IsDown(scancode)) return true;
    return false;
}

cKeyState& KeyState() {
    static cKeyState keys;
    return keys;
}
