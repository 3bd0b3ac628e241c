/*
 * Checks cPlatformInputDevices, which answers virtual-key questions from a cKeyState of SDL
 * scancodes and reads joysticks by number through an optional cJoystickSlots. Side-neutral codes
 * such as Shift and Enter see either physical key, and without slots no joystick is present.
 */
#include <gtest/gtest.h>

#include <SDL_scancode.h>

#include "input/PlatformInputDevices.h"
#include "platform/JoystickSlots.h"
#include "platform/KeyState.h"

TEST(PlatformInputDevices, KeysAreAskedByVirtualKeyAndSideNeutralCodesSeeEitherSide) {
    cKeyState keys;
    // With no slots only the keyboard half is usable.
    cPlatformInputDevices devices(keys, nullptr);
    EXPECT_FALSE(devices.IsKeyDown('Z'));
    // Only right Shift and keypad Enter are set, so the neutral Shift and Enter codes must resolve
    // through them.
    keys.Set(SDL_SCANCODE_Z, true);
    keys.Set(SDL_SCANCODE_RSHIFT, true);
    keys.Set(SDL_SCANCODE_KP_ENTER, true);
    EXPECT_TRUE(devices.IsKeyDown('Z'));
    EXPECT_TRUE(devices.IsKeyDown(0x10));   // Shift
    EXPECT_TRUE(devices.IsKeyDown(0xA1));   // right Shift
    EXPECT_FALSE(devices.IsKeyDown(0xA0));  // left Shift
    EXPECT_TRUE(devices.IsKeyDown(0x0D));   // keypad Enter is Enter
    EXPECT_FALSE(devices.IsKeyDown(0x01));  // a mouse button is no key
    // A code beyond the table reads as up rather than failing.
    EXPECT_FALSE(devices.IsKeyDown(999));
    keys.Set(SDL_SCANCODE_Z, false);
    keys.Set(SDL_SCANCODE_RSHIFT, false);
    EXPECT_FALSE(devices.IsKeyDown('Z'));
    EXPECT_FALSE(devices.IsKeyDown(0x10));
    keys.Set(0, true);     // SDL's "unknown key" and codes outside the table are never held
    keys.Set(512, true);
    EXPECT_FALSE(keys.IsDown(0));
    EXPECT_FALSE(keys.IsDown(512));
}

TEST(PlatformInputDevices, JoysticksReadThroughTheirNumbers) {
    cKeyState keys;
    // Without slots every read fails and the count is 0.
    cPlatformInputDevices none(keys, nullptr);
    JOYSTICKREADING reading;
    EXPECT_FALSE(none.ReadJoystick(0, reading));
    EXPECT_EQ(none.JoystickCount(), 0);

    cJoystickSlots slots;
    cPlatformInputDevices devices(keys, &slots);
    // The first attached device becomes joystick 0 whatever its own id, here 7.
    slots.Attach("pad", 7);
    slots.SetAxis(7, 0, -32768);
    slots.SetHat(7, 0, kHatDown);
    slots.SetButton(7, 2, true);
    ASSERT_TRUE(devices.ReadJoystick(0, reading));
    // Axis -32768 reads as 0 and a down hat as Y 65535. Button 2 sets bit 2, giving 4.
    EXPECT_EQ(reading.dwXpos, 0u);
    EXPECT_EQ(reading.dwYpos, 65535u);
    EXPECT_EQ(reading.dwButtons, 4u);
    EXPECT_EQ(devices.JoystickCount(), 1);
    // After detaching, reads fail but JoystickCount still reports 1.
    slots.Detach(7);
    EXPECT_FALSE(devices.ReadJoystick(0, reading));
    EXPECT_EQ(devices.JoystickCount(), 1);
}
