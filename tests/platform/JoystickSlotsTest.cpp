#include <gtest/gtest.h>

#include "platform/JoystickSlots.h"

TEST(JoystickAxes, SdlRangeMapsOntoZeroTo65535) {
    EXPECT_EQ(JoystickAxisFromSdl(-32768), 0u);
    EXPECT_EQ(JoystickAxisFromSdl(0), 32768u);
    EXPECT_EQ(JoystickAxisFromSdl(32767), 65535u);
    EXPECT_EQ(JoystickAxisFromSdl(-22768), 10000u);  // the game's "left" threshold
}

TEST(JoystickAxes, APressedHatOverridesTheStickOnItsOwnAxisOnly) {
    struct sCase {
        uint8_t hat;
        uint32_t x, y;
    } cases[] = {
        {0, 40000, 20000},
        {kHatLeft, 0, 20000},
        {kHatRight, 65535, 20000},
        {kHatUp, 40000, 0},
        {kHatDown, 40000, 65535},
        {kHatUp | kHatLeft, 0, 0},
        {kHatDown | kHatRight, 65535, 65535},
    };
    for (const sCase& c : cases) {
        uint32_t x = 40000, y = 20000;  // the stick's position
        ApplyHatToAxes(c.hat, x, y);
        EXPECT_EQ(x, c.x) << int(c.hat);
        EXPECT_EQ(y, c.y) << int(c.hat);
    }
}

TEST(JoystickSlots, EventsOfADeviceReachItsNumber) {
    cJoystickSlots slots;
    EXPECT_EQ(slots.Attach("pad-a", 10), 0);
    EXPECT_EQ(slots.Attach("pad-b", 11), 1);
    EXPECT_EQ(slots.Attach("pad-b", 11), 1);  // announced twice, numbered once
    slots.SetAxis(11, 0, -32768);
    slots.SetAxis(11, 1, 32767);
    slots.SetAxis(11, 2, 0);  // only X and Y are read
    slots.SetButton(11, 0, true);
    slots.SetButton(11, 31, true);
    slots.SetButton(11, 32, true);  // beyond the mask: ignored
    slots.SetButton(11, 0, false);
    slots.SetHat(99, 0, kHatUp);  // an unknown device changes nothing

    sJoystickSnapshot snapshot;
    ASSERT_TRUE(slots.Read(1, snapshot));
    EXPECT_EQ(snapshot.nX, 0u);
    EXPECT_EQ(snapshot.nY, 65535u);
    EXPECT_EQ(snapshot.nButtons, 0x80000000u);
    ASSERT_TRUE(slots.Read(0, snapshot));
    EXPECT_EQ(snapshot.nX, 32768u);
    EXPECT_EQ(snapshot.nButtons, 0u);
    EXPECT_FALSE(slots.Read(2, snapshot));
    EXPECT_FALSE(slots.Read(-1, snapshot));
    EXPECT_EQ(slots.Count(), 2);

    slots.SetHat(10, 0, kHatRight);
    slots.SetHat(10, 1, kHatUp);  // a second hat is not a D-pad of the game
    ASSERT_TRUE(slots.Read(0, snapshot));
    EXPECT_EQ(snapshot.nX, 65535u);
    EXPECT_EQ(snapshot.nY, 32768u);
}

TEST(JoystickSlots, AnUnpluggedJoystickKeepsItsNumberAndTheSameDeviceGetsItBack) {
    cJoystickSlots slots;
    slots.Attach("pad-a", 1);
    slots.Attach("pad-b", 2);
    slots.SetButton(1, 3, true);
    EXPECT_EQ(slots.Detach(1), 0);
    EXPECT_EQ(slots.Detach(1), -1);
    sJoystickSnapshot snapshot;
    EXPECT_FALSE(slots.Read(0, snapshot));
    EXPECT_TRUE(slots.Read(1, snapshot));
    EXPECT_EQ(slots.Count(), 2);  // the number stays handed out

    // Another device takes a new number; the first one comes back to its own,
    // with fresh state (a new instance id, nothing held).
    EXPECT_EQ(slots.Attach("pad-c", 3), 2);
    EXPECT_EQ(slots.Attach("pad-a", 4), 0);
    ASSERT_TRUE(slots.Read(0, snapshot));
    EXPECT_EQ(snapshot.nButtons, 0u);
    EXPECT_EQ(slots.NumberOf(4), 0);
    EXPECT_EQ(slots.NumberOf(1), -1);
    slots.SetButton(1, 0, true);  // the old instance id is dead
    ASSERT_TRUE(slots.Read(0, snapshot));
    EXPECT_EQ(snapshot.nButtons, 0u);
}

TEST(JoystickSlots, AtMostEightNumbersAndAFreedNumberWaitsForItsOwnDevice) {
    cJoystickSlots slots;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(slots.Attach("pad-" + std::to_string(i), 100 + i), i);
    EXPECT_EQ(slots.Attach("pad-8", 108), -1);
    slots.Detach(103);
    EXPECT_EQ(slots.Attach("pad-8", 109), -1);  // number 3 belongs to pad-3
    EXPECT_EQ(slots.Attach("pad-3", 110), 3);
    EXPECT_EQ(slots.Count(), 8);
}

TEST(JoystickSlots, TwoPadsOfOneModelComeBackToTheNumbersLeftFree) {
    cJoystickSlots slots;
    slots.Attach("same", 1);
    slots.Attach("same", 2);
    slots.Detach(2);
    EXPECT_EQ(slots.Attach("same", 3), 1);
}
