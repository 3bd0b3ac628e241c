/*
 * Checks cJoystickPoller, which keeps a presence flag for each joystick number. After a failed
 * read it skips that joystick for 120 frames before asking again. The fixed and configured readers
 * poll through it, and numbers outside the table are never passed to the devices.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakeInputDevices.h"
#include "input/ConfiguredModeInput.h"
#include "input/FixedModeInput.h"
#include "input/JoystickAxes.h"

namespace {

// The frames (from 1) on which joystick n was asked.
template <class POLL>
std::vector<int> FramesRead(cFakeInputDevices& devices, int nJoystick, int frames, POLL poll) {
    std::vector<int> read;
    // A frame counts as a read when the fake's read counter for that joystick moved during poll.
    for (int frame = 1; frame <= frames; ++frame) {
        const int before = devices.Reads(nJoystick);
        poll(frame);
        if (devices.Reads(nJoystick) != before) read.push_back(frame);
    }
    return read;
}

}  // namespace

TEST(JoystickPoller, UnpluggedJoystickIsAskedAgainOnlyAfter120Frames) {
    cFakeInputDevices devices;
    cJoystickPoller joysticks;
    const std::vector<int> read = FramesRead(devices, 0, 250, [&](int) {
        EXPECT_EQ(ReadFixedMode(devices, joysticks, DefaultJoystickButtonMap()), INPUTWORD());
    });
    // The failed read on frame 1 starts a wait that skips frames 2 to 121. The retry falls on 122
    // and then on 243.
    EXPECT_EQ(read, (std::vector<int>{1, 122, 243}));
    EXPECT_FALSE(joysticks.IsPresent(0));
}

TEST(JoystickPoller, JoystickPluggedInDuringTheWaitIsReadAtTheRetryAndThenEveryFrame) {
    cFakeInputDevices devices;
    cJoystickPoller joysticks;
    JOYSTICKREADING reading;
    const std::vector<int> read = FramesRead(devices, 0, 125, [&](int frame) {
        if (frame == 50) devices.Plug(0, JOYSTICKREADING{0, 32767, 0});
        const bool answered = joysticks.Poll(devices, 0, reading);
        // The joystick is plugged in on frame 50 but stays unasked, and every Poll returns false,
        // until the retry on frame 122. From then on it answers and is read on every frame.
        EXPECT_EQ(answered, frame == 1 ? false : frame >= 122) << frame;
    });
    EXPECT_EQ(read, (std::vector<int>{1, 122, 123, 124, 125}));
    EXPECT_TRUE(joysticks.IsPresent(0));
}

TEST(JoystickPoller, WorkingJoystickKeepsWorkingWhileAnotherIsUnplugged) {
    // Joystick 1 is never plugged in; it is read after joystick 0, so a
    // presence flag shared by both would stop joystick 0 as well.
    cKeyConfig config;
    // Configured mode with two joysticks: binding 0 reads joystick 0's left axis code, and binding
    // 4 reads an input of joystick 1.
    config.m_nMode = 1;
    config.m_nJoystickCount = 2;
    config.m_aBinding[0] = KEYBINDING{0, kAxisCodeLeft, 0};
    config.m_aBinding[4] = KEYBINDING{1, 1, 0};
    cFakeInputDevices devices;
    // X at 0 is held left, so each frame must give exactly kDirLeft.
    devices.Plug(0, JOYSTICKREADING{0, 32767, 0});
    cJoystickPoller joysticks;
    std::vector<int> joystick1Reads;
    const std::vector<int> joystick0Reads = FramesRead(devices, 0, 130, [&](int frame) {
        const int before = devices.Reads(1);
        EXPECT_EQ(ReadConfiguredMode(devices, joysticks, config), (INPUTWORD{kDirLeft, 0})) << frame;
        if (devices.Reads(1) != before) joystick1Reads.push_back(frame);
    });
    EXPECT_EQ(joystick0Reads.size(), 130u);
    // Joystick 1 fails on frame 1 and is retried on 122, on its own clock, while joystick 0 is
    // read on every one of the 130 frames.
    EXPECT_EQ(joystick1Reads, (std::vector<int>{1, 122}));
    EXPECT_TRUE(joysticks.IsPresent(0));
    EXPECT_FALSE(joysticks.IsPresent(1));
}

TEST(JoystickPoller, NumbersOutsideTheTableAreNeverRead) {
    cFakeInputDevices devices;
    cJoystickPoller joysticks;
    JOYSTICKREADING reading;
    // Negative numbers, kMaxJoysticks and huge values all return false without a read and never
    // count as present.
    for (int n : {-1, kMaxJoysticks, 1 << 20}) {
        EXPECT_FALSE(joysticks.Poll(devices, n, reading));
        EXPECT_FALSE(joysticks.IsPresent(n));
    }
}
