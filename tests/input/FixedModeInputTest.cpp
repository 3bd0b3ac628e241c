/*
 * Tests ReadFixedMode, which uses fixed keys: the cursor keys for directions and Z, X, C, V, A, S,
 * D, F for buttons 1 to 8. Joystick 0 takes priority in two separate parts. A stick outside the
 * thresholds 10000 and 55535 replaces all cursor keys, and a joystick button found in the button
 * map replaces all keyboard buttons.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "FakeInputDevices.h"
#include "input/FixedModeInput.h"

namespace {

// These are the Windows virtual-key codes of the arrow keys.
constexpr int kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;

JOYSTICKREADING Stick(uint32_t x, uint32_t y, uint32_t buttons = 0) { return JOYSTICKREADING{x, y, buttons}; }

}  // namespace

TEST(FixedModeInput, JoystickHasPriorityOverTheKeyboard) {
    struct CASE {
        const char* name;
        std::optional<JOYSTICKREADING> joystick;
        std::vector<int> keys;
        INPUTWORD expected;
    };
    // Unlike the configured mode, both horizontal keys pass together here; a joystick button that
    // is in no map entry, bit 9, leaves the keyboard buttons in place.
    const CASE cases[] = {
        {"keyboard only", std::nullopt, {kVkLeft, kVkDown, 'Z', 'F'}, {kDirLeft | kDirDown, 0x81}},
        {"both horizontal keys", std::nullopt, {kVkLeft, kVkRight}, {kDirLeft | kDirRight, 0}},
        {"all eight button keys", std::nullopt, {'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'}, {0, 0xFF}},
        {"centred stick leaves the cursor keys", Stick(32767, 32767), {kVkRight, kVkUp}, {kDirRight | kDirUp, 0}},
        {"stick direction hides all cursor keys", Stick(0, 32767), {kVkRight, kVkUp}, {kDirLeft, 0}},
        {"stick diagonal", Stick(65535, 65535), {}, {kDirRight | kDirDown, 0}},
        {"low threshold is inclusive", Stick(10000, 10000), {}, {kDirLeft | kDirUp, 0}},
        {"just above the low threshold", Stick(10001, 10001), {}, {0, 0}},
        {"high threshold is inclusive", Stick(55535, 32767), {}, {kDirRight, 0}},
        {"just below the high threshold", Stick(55534, 55534), {}, {0, 0}},
        {"stick button hides all keyboard buttons", Stick(32767, 32767, 1u << 2), {'Z', 'X'}, {0, ButtonBit(3)}},
        {"stick without buttons leaves the keys", Stick(32767, 32767), {'X'}, {0, ButtonBit(2)}},
        {"stick buttons beyond the map count nothing", Stick(32767, 32767, 1u << 9), {'V'}, {0, ButtonBit(4)}},
        {"stick direction and keyboard buttons mix", Stick(32767, 0), {'C', kVkDown}, {kDirUp, ButtonBit(3)}},
    };
    for (const CASE& c : cases) {
        cFakeInputDevices devices;
        if (c.joystick) devices.Plug(0, *c.joystick);
        for (int key : c.keys) devices.Press(key);
        cJoystickPoller joysticks;
        EXPECT_EQ(ReadFixedMode(devices, joysticks, DefaultJoystickButtonMap()), c.expected) << c.name;
    }
}

TEST(FixedModeInput, ButtonMapDecidesWhichJoystickButtonIsWhichGameButton) {
    JOYBUTTONMAP map = DefaultJoystickButtonMap();
    // Entry i is the mask of joystick buttons that set game button i; by default it is just bit i.
    for (size_t i = 0; i < map.size(); ++i) EXPECT_EQ(map[i], 1u << i);
    map[0] = 1u << 7 | 1u << 8;  // button 1 on either of two joystick buttons
    map[7] = 1u << 0;
    cFakeInputDevices devices;
    devices.Plug(0, Stick(32767, 32767, 1u << 8));
    cJoystickPoller joysticks;
    EXPECT_EQ(ReadFixedMode(devices, joysticks, map).buttons, ButtonBit(1));
    // Plugging again replaces the reading, and the same poller is reused between the two reads.
    devices.Plug(0, Stick(32767, 32767, 1u << 0));
    EXPECT_EQ(ReadFixedMode(devices, joysticks, map).buttons, ButtonBit(8));
}
