/*
 * Maps SDL joystick instance ids to the game's stable joystick numbers; a slot's index in m_Slots
 * is its number. Attach reuses a plugged-in instance first, then an unplugged slot with the same
 * identity, and otherwise appends a slot, up to eight. Detach only marks a slot as unplugged. The
 * setters update state by instance id, and Read combines stick, hat and buttons by number. Each
 * public method holds m_Mutex; Find expects its caller to hold it.
 */
#include "platform/JoystickSlots.h"

void ApplyHatToAxes(uint8_t hat, uint32_t& x, uint32_t& y) {
    // When both bits are set, left wins over right and up wins over down.
    if (hat & kHatLeft) x = 0;
    else if (hat & kHatRight) x = kJoystickAxisMax;
    if (hat & kHatUp) y = 0;
    else if (hat & kHatDown) y = kJoystickAxisMax;
}

cJoystickSlots::sSlot* cJoystickSlots::Find(int32_t nInstance) {
    if (nInstance < 0) return nullptr;
    for (sSlot& slot : m_Slots)
        if (slot.nInstance == nInstance) return &slot;
    return nullptr;
}

const cJoystickSlots::sSlot* cJoystickSlots::Find(int32_t nInstance) const {
    // The const overload reuses the non-const search, which modifies nothing.
    return const_cast<cJoystickSlots*>(this)->Find(nInstance);
}

int cJoystickSlots::Attach(const std::string& identity, int32_t nInstance) {
    std::lock_guard lock(m_Mutex);
    if (nInstance < 0) return -1;
    // Adding an instance that is already plugged in returns its existing number and keeps its
    // state.
    if (const sSlot* known = Find(nInstance)) return static_cast<int>(known - m_Slots.data());
    sSlot* slot = nullptr;
    for (sSlot& candidate : m_Slots) {
        // Only an unplugged slot is reclaimed, so two plugged-in pads with the same identity get
        // separate numbers.
        if (candidate.nInstance < 0 && candidate.identity == identity) {
            slot = &candidate;
            break;
        }
    }
    if (!slot) {
        if (m_Slots.size() >= static_cast<size_t>(kMaxJoysticks)) return -1;
        slot = &m_Slots.emplace_back();
    }
    *slot = sSlot{};
    slot->identity = identity;
    slot->nInstance = nInstance;
    return static_cast<int>(slot - m_Slots.data());
}

int cJoystickSlots::Detach(int32_t nInstance) {
    std::lock_guard lock(m_Mutex);
    sSlot* slot = Find(nInstance);
    if (!slot) return -1;
    // The identity stays, so the same device reclaims this number when it returns.
    slot->nInstance = -1;
    return static_cast<int>(slot - m_Slots.data());
}

int cJoystickSlots::NumberOf(int32_t nInstance) const {
    std::lock_guard lock(m_Mutex);
    const sSlot* slot = Find(nInstance);
    return slot ? static_cast<int>(slot - m_Slots.data()) : -1;
}

void cJoystickSlots::SetAxis(int32_t nInstance, int nAxis, int16_t value) {
    std::lock_guard lock(m_Mutex);
    sSlot* slot = Find(nInstance);
    if (!slot) return;
    // -32768 becomes 0, 0 becomes 32768 and 32767 becomes 65535. Axes other than 0 and 1 are
    // ignored.
    if (nAxis == 0) slot->nStickX = JoystickAxisFromSdl(value);
    else if (nAxis == 1) slot->nStickY = JoystickAxisFromSdl(value);
}

void cJoystickSlots::SetHat(int32_t nInstance, int nHat, uint8_t hat) {
    std::lock_guard lock(m_Mutex);
    sSlot* slot = Find(nInstance);
    if (slot && nHat == 0) slot->hat = hat;
}

void cJoystickSlots::SetButton(int32_t nInstance, int nButton, bool bDown) {
    std::lock_guard lock(m_Mutex);
    sSlot* slot = Find(nInstance);
    if (!slot || nButton < 0 || nButton >= 32) return;
    // For button 3 the bit is 8. The range check above keeps the shift within 32 bits.
    const uint32_t bit = 1u << nButton;
    slot->nButtons = bDown ? (slot->nButtons | bit) : (slot->nButtons & ~bit);
}

bool cJoystickSlots::Read(int nJoystick, sJoystickSnapshot& snapshot) const {
    std::lock_guard lock(m_Mutex);
    if (nJoystick < 0 || static_cast<size_t>(nJoystick) >= m_Slots.size()) return false;
    const sSlot& slot = m_Slots[static_cast<size_t>(nJoystick)];
    if (slot.nInstance < 0) return false;
    snapshot.nX = slot.nStickX;
    snapshot.nY = slot.nStickY;
    // Example: a stick at 32768, 32768 with the hat pressed right reads nX 65535 and nY 32768.
    ApplyHatToAxes(slot.hat, snapshot.nX, snapshot.nY);
    snapshot.nButtons = slot.nButtons;
    return true;
}

int cJoystickSlots::Count() const {
    std::lock_guard lock(m_Mutex);
    return static_cast<int>(m_Slots.size());
}
