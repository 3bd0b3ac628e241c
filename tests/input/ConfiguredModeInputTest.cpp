/*
 * Tests ReadConfiguredMode, which builds one INPUTWORD from a cKeyConfig's bindings by asking
 * cInputDevices for keys and, through a cJoystickPoller, for joystick readings. Each binding names
 * a device and a code. On a joystick, an axis code compares X or Y with the thresholds 10000 and
 * 55535, both inclusive, and any other code is a mask where any one joystick button counts. On the
 * keyboard device the code is a key. The config's binding and joystick counts are clamped before
 * use, and the device's own count also limits which joysticks are read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "FakeInputDevices.h"
#include "input/ConfiguredModeInput.h"
#include "input/JoystickAxes.h"

namespace {

// Binding slots are the four directions, then game button j at kButton1 + j; a slot's result
// depends on the slot, not on the code bound to it.
enum { kLeft, kRight, kUp, kDown, kButton1 };

constexpr JOYSTICKREADING kCentred{};

JOYSTICKREADING Stick(uint32_t x, uint32_t y, uint32_t buttons = 0) { return JOYSTICKREADING{x, y, buttons}; }

// A configuration with every binding on a key nobody presses, so a case
// sets only the bindings it is about.
cKeyConfig UnusedKeys() {
    cKeyConfig config;
    // Key 0xFF on the keyboard device is never pressed in any case, so unset bindings stay
    // inactive.
    for (KEYBINDING& binding : config.m_aBinding) binding = KEYBINDING{kKeyboardDevice, 0xFF, 0};
    config.m_nJoystickCount = kMaxJoysticks;
    config.m_nMode = 1;
    return config;
}

struct JOYSTICKSET {
    int nJoystick;
    JOYSTICKREADING reading;
};

struct CASE {
    const char* name;
    std::function<void(cKeyConfig&)> configure;
    std::vector<JOYSTICKSET> joysticks;
    std::vector<int> keys;
    INPUTWORD expected;
};

void Bind(cKeyConfig& config, int index, int32_t device, uint16_t code) {
    config.m_aBinding[static_cast<size_t>(index)] = KEYBINDING{device, code, 0};
}

}  // namespace

TEST(ConfiguredModeInput, BindingsTable) {
    const CASE cases[] = {
        {"axis left at the threshold", [](cKeyConfig& c) { Bind(c, kLeft, 3, kAxisCodeLeft); },
         {{3, Stick(10000, 32767)}}, {}, {kDirLeft, 0}},
        {"axis left just past the threshold", [](cKeyConfig& c) { Bind(c, kLeft, 3, kAxisCodeLeft); },
         {{3, Stick(10001, 32767)}}, {}, {0, 0}},
        {"axis right at the threshold", [](cKeyConfig& c) { Bind(c, kRight, 1, kAxisCodeRight); },
         {{1, Stick(55535, 32767)}}, {}, {kDirRight, 0}},
        {"axis up and down read the Y axis", [](cKeyConfig& c) {
             Bind(c, kUp, 0, kAxisCodeUp);
             // An axis code in a button slot sets that button: Y at 65535 is down and lights
             // button 1, while the up binding stays off.
             Bind(c, kButton1, 0, kAxisCodeDown);
         }, {{0, Stick(0, 65535)}}, {}, {0, ButtonBit(1)}},
        {"an axis binding reads its own joystick", [](cKeyConfig& c) { Bind(c, kLeft, 3, kAxisCodeLeft); },
         {{2, Stick(0, 32767)}, {3, kCentred}}, {}, {0, 0}},
        {"axis code is not a button mask", [](cKeyConfig& c) { Bind(c, kButton1, 0, kAxisCodeLeft); },
         {{0, Stick(32767, 32767, kAxisCodeLeft)}}, {}, {0, 0}},
        {"button mask matches any of its buttons", [](cKeyConfig& c) { Bind(c, kButton1 + 2, 2, 0x0C); },
         {{2, Stick(32767, 32767, 0x04)}}, {}, {0, ButtonBit(3)}},
        {"button mask ignores other buttons", [](cKeyConfig& c) { Bind(c, kButton1 + 2, 2, 0x0C); },
         {{2, Stick(32767, 32767, 0x13)}}, {}, {0, 0}},
        {"left wins over right", [](cKeyConfig& c) {
             Bind(c, kLeft, kKeyboardDevice, 'J');
             Bind(c, kRight, 0, kAxisCodeRight);
         }, {{0, Stick(65535, 32767)}}, {'J'}, {kDirLeft, 0}},
        {"up wins over down", [](cKeyConfig& c) {
             Bind(c, kUp, kKeyboardDevice, 'I');
             Bind(c, kDown, kKeyboardDevice, 'K');
         }, {}, {'I', 'K'}, {kDirUp, 0}},
        {"right and down when alone", [](cKeyConfig& c) {
             Bind(c, kRight, kKeyboardDevice, 'L');
             Bind(c, kDown, kKeyboardDevice, 'K');
         }, {}, {'L', 'K'}, {kDirRight | kDirDown, 0}},
        {"buttons beyond the count are not read", [](cKeyConfig& c) {
             // A count of 6 covers the four directions and two buttons, so keys 3 and 8 are
             // ignored.
             c.m_nBindingCount = 6;
             for (int j = 0; j < 8; ++j) Bind(c, kButton1 + j, kKeyboardDevice, static_cast<uint16_t>('1' + j));
         }, {}, {'1', '2', '3', '8'}, {0, ButtonBit(1) | ButtonBit(2)}},
        {"a count above 12 reads all eight buttons", [](cKeyConfig& c) {
             // Counts above 12 are read as 12, which reaches button 8.
             c.m_nBindingCount = 99;
             Bind(c, kButton1 + 7, kKeyboardDevice, 'Q');
         }, {}, {'Q'}, {0, ButtonBit(8)}},
        {"a count below 4 reads no button", [](cKeyConfig& c) {
             // Below 4 no button slot is read, yet the direction slots still are: Q lights left
             // but not button 1.
             c.m_nBindingCount = 0;
             Bind(c, kLeft, kKeyboardDevice, 'Q');
             Bind(c, kButton1, kKeyboardDevice, 'Q');
         }, {}, {'Q'}, {kDirLeft, 0}},
        {"devices outside 0..8 are never active", [](cKeyConfig& c) {
             // Key 1 is pressed and joystick 0 holds button bit 1, yet none of these devices is
             // read.
             Bind(c, kLeft, -1, 1);
             Bind(c, kUp, 9, 1);
             Bind(c, kButton1, 1000, 1);
         }, {{0, Stick(0, 0, 1)}}, {1}, {0, 0}},
        {"joysticks past the configured count are not read", [](cKeyConfig& c) {
             // Only joysticks 0 to 2 are read, so the left stick of joystick 3 is never seen.
             c.m_nJoystickCount = 3;
             Bind(c, kLeft, 3, kAxisCodeLeft);
         }, {{3, Stick(0, 32767)}}, {}, {0, 0}},
        {"a joystick count above 8 is held to 8", [](cKeyConfig& c) {
             // 0xFFFFFFFF is held to 8, so joystick 7 is still read.
             c.m_nJoystickCount = 0xFFFFFFFF;
             Bind(c, kLeft, 7, kAxisCodeLeft);
         }, {{7, Stick(0, 32767)}}, {}, {kDirLeft, 0}},
        {"an unplugged joystick contributes nothing", [](cKeyConfig& c) { Bind(c, kButton1, 5, 1); },
         {}, {}, {0, 0}},
    };
    for (const CASE& c : cases) {
        cKeyConfig config = UnusedKeys();
        c.configure(config);
        cFakeInputDevices devices;
        for (const JOYSTICKSET& set : c.joysticks) devices.Plug(set.nJoystick, set.reading);
        for (int key : c.keys) devices.Press(key);
        cJoystickPoller joysticks;
        // Every case gets fresh devices and a fresh poller, so no reading carries over.
        EXPECT_EQ(ReadConfiguredMode(devices, joysticks, config), c.expected) << c.name;
    }
}

// The number of joysticks read is the smaller of the configured count and the device's count, each
// clamped to 0..8, and no joystick is read twice in one call. For example, 8 and -1 read none, and
// 8 and 100 read all eight.
TEST(ConfiguredModeInput, ReadsOnlyTheJoysticksBothSidesKnow) {
    struct CASE {
        uint32_t configured;
        int known;
        int expectedReads;
    };
    const CASE cases[] = {{8, 2, 2}, {2, 8, 2}, {0, 8, 0}, {8, -1, 0}, {8, 100, 8}};
    for (const CASE& c : cases) {
        cKeyConfig config = UnusedKeys();
        config.m_nJoystickCount = c.configured;
        cFakeInputDevices devices;
        devices.m_nJoystickCount = c.known;
        cJoystickPoller joysticks;
        ReadConfiguredMode(devices, joysticks, config);
        int reads = 0;
        for (int n = 0; n < kMaxJoysticks; ++n) {
            EXPECT_LE(devices.Reads(n), 1);
            reads += devices.Reads(n);
        }
        EXPECT_EQ(reads, c.expectedReads) << c.configured << " " << c.known;
    }
}
