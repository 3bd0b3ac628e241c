/*
 * Checks cInputState, which polls devices into one input word per player. The key configuration's
 * mode picks between the fixed joystick reading and the configured bindings. Each player's history
 * and raw ring are filled later, from whatever word the player holds by then. The free PollInput
 * fills the process-wide state returned by GameInput.
 */
#include <gtest/gtest.h>

#include "FakeInputDevices.h"
#include "input/InputState.h"

namespace {

// Joystick 0 holds button 1 and the keyboard holds X: the fixed mode lets
// the joystick win, the default configured bindings know only the keyboard.
cFakeInputDevices JoystickAndKeyboard() {
    // The axes sit at 32767 and the reading's button field is 1.
    cFakeInputDevices devices;
    devices.Plug(0, JOYSTICKREADING{32767, 32767, 1});
    devices.Press('X');
    return devices;
}

}  // namespace

TEST(InputState, ModeSwitchChoosesTheReading) {
    struct CASE {
        uint32_t mode;
        uint16_t buttons;
    };
    // Mode 0 takes the joystick's button as ButtonBit(1). Modes 1 and 7 read only the keyboard,
    // whose X comes out as ButtonBit(2). Player 1 stays empty every time.
    const CASE cases[] = {{0, ButtonBit(1)}, {1, ButtonBit(2)}, {7, ButtonBit(2)}};
    for (const CASE& c : cases) {
        cFakeInputDevices devices = JoystickAndKeyboard();
        cKeyConfig config;
        config.m_nMode = c.mode;
        cInputState input;
        input.PollInput(devices, config);
        EXPECT_EQ(input.Player(0).m_Word, (INPUTWORD{0, c.buttons})) << c.mode;
        EXPECT_EQ(input.Player(1).m_Word, INPUTWORD());
    }
}

TEST(InputState, FixedModeUsesPlayerOnesButtonMapUntilTheDefaultIsRestored) {
    cFakeInputDevices devices = JoystickAndKeyboard();
    const cKeyConfig fixed;
    cInputState input;
    // With entry 0 set to 0 and entry 4 set to 1, the joystick's button comes out as ButtonBit(5)
    // instead of ButtonBit(1).
    input.Player(0).m_aJoyButtonMap[0] = 0;
    input.Player(0).m_aJoyButtonMap[4] = 1;
    input.PollInput(devices, fixed);
    EXPECT_EQ(input.Player(0).m_Word.buttons, ButtonBit(5));
    input.SetDefaultButtonMaps();
    input.PollInput(devices, fixed);
    EXPECT_EQ(input.Player(0).m_Word.buttons, ButtonBit(1));
}

// Key 37 holds left for three polls. On the third frame the word is overwritten before
// UpdateHistory and UpdateRawRing, so both record the final word rather than the polled one: down
// now, with two frames of left behind it.
TEST(InputState, StageFrameFeedsHistoryAndRingFromTheFinalWord) {
    cInputState input;
    input.SetRepeatTiming(kDefaultRepeatDelay, kDefaultRepeatInterval);
    cFakeInputDevices devices;
    devices.Press(37);
    const cKeyConfig fixed;
    cPlayerInput& hero = input.Player(0);
    for (int frame = 0; frame < 3; ++frame) {
        input.PollInput(devices, fixed);
        if (frame == 2) hero.m_Word = INPUTWORD{kDirDown, 0};  // a replay took over
        hero.UpdateHistory();
        hero.UpdateRawRing();
    }
    EXPECT_EQ(hero.FirstActiveDirection(), 4);
    EXPECT_EQ(hero.History().Segment(1, 1), (INPUTSEGMENT{true, 2}));
    EXPECT_EQ(hero.RawInputAt(0), (INPUTWORD{kDirDown, 0}));
    EXPECT_EQ(hero.RawInputAt(1), (INPUTWORD{kDirLeft, 0}));
    hero.ResetHistory();
    EXPECT_EQ(hero.History().Segment(4, 0), INPUTSEGMENT());
}

// Key 39 comes out as right for player 0. IsPlayerNumber accepts 0 up to kInputPlayerCount - 1.
TEST(InputState, PollInputFillsTheProcessWideState) {
    cFakeInputDevices devices;
    devices.Press(39);
    PollInput(devices, cKeyConfig());
    EXPECT_EQ(GameInput().Player(0).m_Word, (INPUTWORD{kDirRight, 0}));
    EXPECT_TRUE(cInputState::IsPlayerNumber(kInputPlayerCount - 1));
    EXPECT_FALSE(cInputState::IsPlayerNumber(kInputPlayerCount));
}
