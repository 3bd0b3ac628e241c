#pragma once
// The process-wide input: one cPlayerInput per player and the joysticks'
// presence. Used on the game thread only.
//
// Entry points:
//   start-up          GameInput().SetRepeatTiming(kDefaultRepeatDelay, kDefaultRepeatInterval);
//                     GameInput().SetDefaultButtonMaps();  then load the key configuration
//   every frame       PollInput(devices, keyConfig);  before the scene runs
//   stage set-up      GameInput().Player(n).ResetHistory() for every player
//   each stage frame  after a replay has substituted the word:
//                     GameInput().Player(0).UpdateHistory(); ...UpdateRawRing();
//   readers           GameInput().Player(0).m_Word, .History(), .FirstActiveDirection(),
//                     .RawInputAt(framesAgo); menus .RepeatDirections(word), .ButtonEdge(word, mask)
#include <array>

#include "data/KeyConfig.h"
#include "input/InputDevices.h"
#include "input/JoystickPoller.h"
#include "input/PlayerInput.h"

// Players with an input device of their own. Only player 1 (number 0) is
// read from the devices; the others keep a neutral word until something
// drives them.
inline constexpr int kInputPlayerCount = 4;

class cInputState {
public:
    // Rebuilds player 1's word: configured mode when the configuration's mode
    // switch is on (non-zero), otherwise the fixed mode.
    void PollInput(cInputDevices& devices, const cKeyConfig& config);

    // For every player.
    void SetRepeatTiming(int nDelay, int nInterval);
    void SetDefaultButtonMaps();

    static bool IsPlayerNumber(int nPlayer) { return nPlayer >= 0 && nPlayer < kInputPlayerCount; }
    // nPlayer 0 is player 1. Out-of-range numbers are range faults and give player 1.
    cPlayerInput& Player(int nPlayer);
    const cPlayerInput& Player(int nPlayer) const;

    const cJoystickPoller& Joysticks() const { return m_Joysticks; }

private:
    std::array<cPlayerInput, kInputPlayerCount> m_aPlayer;
    cJoystickPoller m_Joysticks;
};

cInputState& GameInput();

// The frame loop's call: GameInput().PollInput(devices, config).
void PollInput(cInputDevices& devices, const cKeyConfig& config);
