/*
 * Holds the process's single cInputState, created on first use by GameInput, with four players and
 * a shared joystick poller. PollInput writes only player 1's word; the other players' words are
 * not touched here.
 */
#include "input/InputState.h"

#include "core/RangeFault.h"
#include "input/ConfiguredModeInput.h"
#include "input/FixedModeInput.h"

void cInputState::PollInput(cInputDevices& devices, const cKeyConfig& config) {
    cPlayerInput& player = m_aPlayer[0];
    // The fixed mode uses player 1's own joystick button map, while the configured mode takes
    // everything from the configuration.
    player.m_Word = config.m_nMode != 0 ? ReadConfiguredMode(devices, m_Joysticks, config)
                                        : ReadFixedMode(devices, m_Joysticks, player.m_aJoyButtonMap);
}

void cInputState::SetRepeatTiming(int nDelay, int nInterval) {
    for (cPlayerInput& player : m_aPlayer) player.SetRepeatTiming(nDelay, nInterval);
}

void cInputState::SetDefaultButtonMaps() {
    for (cPlayerInput& player : m_aPlayer) player.SetDefaultButtonMap();
}

cPlayerInput& cInputState::Player(int nPlayer) {
    // The non-const overload reuses the const one's range check, then casts const away, which is
    // valid because the object itself is non-const.
    return const_cast<cPlayerInput&>(static_cast<const cInputState&>(*this).Player(nPlayer));
}

const cPlayerInput& cInputState::Player(int nPlayer) const {
    if (IsPlayerNumber(nPlayer)) return m_aPlayer[static_cast<size_t>(nPlayer)];
    ReportRangeFault(eRangeKind::Vector, nPlayer, m_aPlayer.size(), sizeof(cPlayerInput));
    // After the report, player 1 is returned so the caller still gets a usable reference.
    return m_aPlayer[0];
}

cInputState& GameInput() {
    static cInputState state;
    return state;
}

void PollInput(cInputDevices& devices, const cKeyConfig& config) { GameInput().PollInput(devices, config); }
