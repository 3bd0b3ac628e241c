/*
 * Drives the start-up-shaped dialog and small ad-hoc dialogs with keyboard events, joystick frames
 * and mouse clicks, then checks the focus, the control state and the outcome of each input. Most
 * tests call Start and then feed events to HandleEvent; the joystick and drawing tests go through
 * cDialogRun::Frame, which takes one sUiFrameInput per call. An input that leaves the dialog open
 * is expected to return an outcome equal to a default sDialogOutcome. Screen points for mouse
 * events are the panel-relative layout rectangles plus the panel origin (133, 104).
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <vector>

#include "StartupShapedDialog.h"
#include "ui/DialogRun.h"
#include "ui/UiList.h"

namespace {

// The tests compare inputs that should not end the dialog against this value, so a default
// sDialogOutcome must describe a dialog that is still open.
constexpr sDialogOutcome kRunning{};

// Delivers the events in order and stops at the first one whose outcome ends the dialog, so later
// events are never seen; with an empty list it returns the default outcome.
sDialogOutcome Keys(cUiDialog& dialog, std::initializer_list<sUiEvent> events) {
    sDialogOutcome outcome;
    for (const sUiEvent& event : events) {
        outcome = dialog.HandleEvent(event);
        if (outcome.state != eDialogState::Running) break;
    }
    return outcome;
}

sUiEvent Key(int32_t key, uint16_t mod = 0) { return sUiEvent::Key(key, mod); }

struct sFocusCase {
    const char* name;
    std::vector<sUiEvent> keys;
    int nFocused;
};

// The cases imply the tab order radios, check box, start, quit, with focus starting on start; for
// example tab, shift+tab, shift+tab goes start, quit, start, check box.
TEST(DialogFocus, StartsOnTheDefaultButtonAndMovesInLayoutOrder) {
    const sUiEvent tab = Key(SDLK_TAB), backTab = Key(SDLK_TAB, KMOD_LSHIFT);
    const sFocusCase cases[] = {
        {"start", {}, kIdStart},
        {"tab", {tab}, kIdQuit},
        {"tab then shift+tab twice", {tab, backTab, backTab}, kIdDontAsk},
        {"tab wraps to the first stop", {tab, tab}, kIdRadios},
        {"shift+tab from the first wraps", {tab, tab, backTab}, kIdQuit},
        {"up goes back", {Key(SDLK_UP)}, kIdDontAsk},
        {"down goes on", {Key(SDLK_DOWN)}, kIdQuit},
        // In the radio group the cursor keys move the choice first, then leave.
        {"right inside the group keeps the focus", {Key(SDLK_UP), Key(SDLK_UP), Key(SDLK_RIGHT)}, kIdRadios},
        {"right at the last choice leaves", {Key(SDLK_UP), Key(SDLK_UP), Key(SDLK_RIGHT), Key(SDLK_RIGHT)}, kIdDontAsk},
        {"left at the first choice leaves", {Key(SDLK_UP), Key(SDLK_UP), Key(SDLK_LEFT)}, kIdQuit},
    };
    // Each case builds a fresh dialog, so focus and control state never carry over; ASSERT_EQ
    // inside the loop ends the whole test, not just the case, at the first key that ends the
    // dialog.
    for (const sFocusCase& c : cases) {
        cUiDialog dialog = MakeStartupShapedDialog();
        dialog.Start();
        for (const sUiEvent& event : c.keys) ASSERT_EQ(dialog.HandleEvent(event), kRunning) << c.name;
        EXPECT_EQ(dialog.FocusedId(), c.nFocused) << c.name;
    }
}

struct sEndCase {
    const char* name;
    std::vector<sUiEvent> keys;
    sDialogOutcome outcome;
};

TEST(DialogKeys, EscapeCancelsEnterPressesFocusedElseDefault) {
    // Escape reports the cancel button's id whatever holds the focus; Enter on a control that is
    // not a button falls back to the default button.
    const sEndCase cases[] = {
        {"escape", {Key(SDLK_ESCAPE)}, {eDialogState::Cancelled, kIdQuit}},
        {"enter", {Key(SDLK_RETURN)}, {eDialogState::Accepted, kIdStart}},
        {"keypad enter", {Key(SDLK_KP_ENTER)}, {eDialogState::Accepted, kIdStart}},
        {"enter on the cancel button", {Key(SDLK_TAB), Key(SDLK_RETURN)}, {eDialogState::Cancelled, kIdQuit}},
        {"enter on the check box takes the default", {Key(SDLK_UP), Key(SDLK_RETURN)}, {eDialogState::Accepted, kIdStart}},
        {"space presses the focused button", {Key(SDLK_TAB), Key(SDLK_SPACE)}, {eDialogState::Cancelled, kIdQuit}},
        {"space on the check box only ticks it", {Key(SDLK_UP), Key(SDLK_SPACE)}, kRunning},
        {"a key up does nothing", {sUiEvent::Key(SDLK_RETURN, 0, false)}, kRunning},
    };
    for (const sEndCase& c : cases) {
        cUiDialog dialog = MakeStartupShapedDialog();
        dialog.Start();
        std::vector<sUiEvent> keys = c.keys;
        sDialogOutcome outcome;
        // The same stop-at-the-first-ending loop as Keys, written inline because the cases hold a
        // vector rather than an initializer_list.
        for (const sUiEvent& event : keys)
            if ((outcome = dialog.HandleEvent(event)).state != eDialogState::Running) break;
        EXPECT_EQ(outcome, c.outcome) << c.name;
    }
}

TEST(DialogKeys, ScriptedStartupChoiceSetsTheControls) {
    // up, space, up, right, enter: the check box ticked, DirectDraw chosen, started.
    cUiDialog dialog = MakeStartupShapedDialog();
    dialog.Start();
    // Traced: up moves the focus from start to the check box, space ticks it, up moves to the
    // radio group, right changes its choice from 0 to 1 and keeps the focus there, and Enter on
    // the group falls through to the default button.
    const sDialogOutcome outcome =
        Keys(dialog, {Key(SDLK_UP), Key(SDLK_SPACE), Key(SDLK_UP), Key(SDLK_RIGHT), Key(SDLK_RETURN)});
    EXPECT_EQ(outcome, (sDialogOutcome{eDialogState::Accepted, kIdStart}));
    EXPECT_TRUE(dialog.FindAs<cUiCheckBox>(kIdDontAsk)->Checked());
    EXPECT_EQ(dialog.FindAs<cUiRadioGroup>(kIdRadios)->Selected(), 1);
}

TEST(DialogKeys, DisabledButtonsAreSkippedAndCannotBePressed) {
    cUiDialog dialog = MakeStartupShapedDialog();
    // Disabled before Start, so the initial focus pass already sees it; tab from start then skips
    // quit and wraps round to the radios.
    dialog.Find(kIdQuit)->SetEnabled(false);
    dialog.Start();
    EXPECT_EQ(Keys(dialog, {Key(SDLK_TAB)}), kRunning);
    EXPECT_EQ(dialog.FocusedId(), kIdRadios);
    // Panel point (150, 240) lies inside the quit button's rectangle (135, 232, 84 x 29), so this
    // press and release would cancel if the disabled button took clicks.
    EXPECT_EQ(Keys(dialog, {sUiEvent::Mouse(eUiEventKind::MouseButton, 133 + 150, 104 + 240, true),
                            sUiEvent::Mouse(eUiEventKind::MouseButton, 133 + 150, 104 + 240, false)}),
              kRunning);
}

TEST(DialogAnswer, DefaultAnswerIsTheDefaultButtonUnlessSet) {
    cUiDialog dialog = MakeStartupShapedDialog();
    EXPECT_EQ(dialog.DefaultAnswer(), (sDialogOutcome{eDialogState::Accepted, kIdStart}));
    cUiDialog noDefault("t", {0, 0, 100, 100});
    noDefault.Add<cUiButton>(7, sUiRect{10, 30, 50, 20}, "OK");
    // With a button but no SetDefaultButton the dialog reports Cancelled with id 0;
    // SetDefaultAnswer below overrides the answer derived from the default button.
    EXPECT_EQ(noDefault.DefaultAnswer(), (sDialogOutcome{eDialogState::Cancelled, 0}));
    dialog.SetDefaultAnswer({eDialogState::Cancelled, 0});
    EXPECT_EQ(dialog.DefaultAnswer(), (sDialogOutcome{eDialogState::Cancelled, 0}));
}

// A column of buttons, so that every repeated step shows as a focus change.
cUiDialog MakeButtonColumn() {
    // Eight buttons 40 pixels apart with ids 1 to 8 from top to bottom; with default 1 the focus
    // begins at the top.
    cUiDialog dialog("column", {0, 0, 200, 400});
    for (int i = 0; i < 8; ++i) dialog.Add<cUiButton>(1 + i, sUiRect{10, 30 + i * 40, 100, 30}, "B");
    dialog.SetDefaultButton(1);
    return dialog;
}

TEST(DialogJoystick, HeldDirectionRepeatsOnHoldFrames18And24And30) {
    cUiDialog dialog = MakeButtonColumn();
    cUiCanvas canvas;
    cDialogRun run(dialog, canvas);
    sUiFrameInput input;
    input.joystick.dirBits = kDirDown;
    std::vector<int> moved;
    // The focus moves at once on frame 0, again after an 18-frame delay and then every 6 frames,
    // at 18, 24 and 30; four moves from button 1 leave it on 5, with no explicit Start call.
    for (int frame = 0; frame <= 31; ++frame) {
        const int before = dialog.FocusedId();
        ASSERT_EQ(run.Frame(input), kRunning);
        if (dialog.FocusedId() != before) moved.push_back(frame);
    }
    EXPECT_EQ(moved, (std::vector<int>{0, 18, 24, 30}));
    EXPECT_EQ(dialog.FocusedId(), 5);
}

TEST(DialogJoystick, ButtonOneDecidesOncePerPressButtonTwoCancels) {
    cUiDialog dialog = MakeStartupShapedDialog();
    cUiCanvas canvas;
    cDialogRun run(dialog, canvas);
    sUiFrameInput input;
    input.joystick.dirBits = kDirUp;  // onto the check box
    run.Frame(input);
    // This replaces the whole joystick state, so up is no longer held and only button 1 is; held
    // for ten frames it must tick the check box once, because a second toggle would untick it.
    input.joystick = {0, ButtonBit(1)};
    for (int frame = 0; frame < 10; ++frame) ASSERT_EQ(run.Frame(input), kRunning);
    EXPECT_TRUE(dialog.FindAs<cUiCheckBox>(kIdDontAsk)->Checked()) << "a held button ticks once";
    // Button 2 pressed while 1 is still held: the latch holds until both are let go.
    input.joystick.buttons = ButtonBit(1) | ButtonBit(2);
    EXPECT_EQ(run.Frame(input), kRunning);
    input.joystick.buttons = 0;
    run.Frame(input);
    input.joystick.buttons = ButtonBit(2);
    EXPECT_EQ(run.Frame(input), (sDialogOutcome{eDialogState::Cancelled, kIdQuit}));
}

TEST(DialogJoystick, DecideOnTheDefaultButtonAccepts) {
    cUiDialog dialog = MakeStartupShapedDialog();
    cUiCanvas canvas;
    cDialogRun run(dialog, canvas);
    sUiFrameInput input;
    input.joystick.buttons = ButtonBit(1);
    // Button 1 on the first frame decides on the focused default button and ends the run as
    // accepted with its id.
    EXPECT_EQ(run.Frame(input), (sDialogOutcome{eDialogState::Accepted, kIdStart}));
    // The ended run keeps its outcome; later input changes nothing.
    input.events.push_back(Key(SDLK_ESCAPE));
    EXPECT_EQ(run.Frame(input), (sDialogOutcome{eDialogState::Accepted, kIdStart}));
}

// clicks carries the click count; the list test passes 2 to mark the second press of a double
// click.
sUiEvent Button(int x, int y, bool down, int clicks = 1) {
    return sUiEvent::Mouse(eUiEventKind::MouseButton, x, y, down, clicks);
}

TEST(DialogMouse, ClickInsideAButtonActivatesIt) {
    cUiDialog dialog = MakeStartupShapedDialog();
    dialog.Start();
    // ゲーム中止 lies at (135, 232) size 84 x 29 inside the panel at (133, 104).
    const int x = 133 + 135 + 40, y = 104 + 232 + 14;
    EXPECT_EQ(Keys(dialog, {Button(x, y, true), Button(x, y, false)}), (sDialogOutcome{eDialogState::Cancelled, kIdQuit}));

    cUiDialog other = MakeStartupShapedDialog();
    other.Start();
    // Pressed on the button but released beside it: no click.
    EXPECT_EQ(Keys(other, {Button(x, y, true), Button(x + 100, y, false)}), kRunning);
    EXPECT_EQ(other.FocusedId(), kIdQuit) << "the press moves the focus";
    // The right button does not click.
    sUiEvent right = Button(x, y, true);
    // Button() has no parameter for the button number, so it is set on the event afterwards.
    right.nButton = 3;
    sUiEvent rightUp = Button(x, y, false);
    rightUp.nButton = 3;
    EXPECT_EQ(Keys(other, {right, rightUp}), kRunning);
    // A click on the second radio chooses it; a click on the check box ticks it.
    Keys(other, {Button(133 + 140, 104 + 70, true), Button(133 + 140, 104 + 70, false)});
    EXPECT_EQ(other.FindAs<cUiRadioGroup>(kIdRadios)->Selected(), 1);
    Keys(other, {Button(133 + 90, 104 + 160, true), Button(133 + 90, 104 + 160, false)});
    EXPECT_TRUE(other.FindAs<cUiCheckBox>(kIdDontAsk)->Checked());
    EXPECT_EQ(other.FocusedId(), kIdDontAsk);
}

TEST(DialogMouse, ListDoubleClickPressesDefaultAndWheelScrolls) {
    cUiDialog dialog("files", {0, 0, 300, 300});
    // Five rows tall: 4 pixels of border plus five kRowHeight rows, the same shape as in ListTest.
    cUiList& list = dialog.Add<cUiList>(10, sUiRect{10, 30, 200, 4 + 5 * cUiList::kRowHeight});
    dialog.Add<cUiButton>(1, sUiRect{220, 30, 60, 24}, "Open");
    dialog.SetDefaultButton(1);
    std::vector<std::string> items;
    for (int i = 0; i < 20; ++i) items.push_back("item" + std::to_string(i));
    list.SetItems(items);
    dialog.Start();

    const sUiEvent wheelDown = [] {
        sUiEvent e = sUiEvent::Mouse(eUiEventKind::MouseWheel, 50, 50);
        e.nWheel = -1;
        return e;
    }();
    // A wheel step of -1 at (50, 50), over the list, scrolls its top down by kWheelRows; row 2
    // then showing item 5 means kWheelRows is 3.
    Keys(dialog, {wheelDown});
    EXPECT_EQ(list.Top(), cUiList::kWheelRows);
    // Row 2 on screen is item 5 now.
    const int y = 30 + 2 + 2 * cUiList::kRowHeight + 5;
    EXPECT_EQ(Keys(dialog, {Button(40, y, true), Button(40, y, false)}), kRunning);
    EXPECT_EQ(list.Selected(), 5);
    EXPECT_EQ(dialog.FocusedId(), 10);
    // A click count of 2 on the row that is already selected presses the default button, which
    // accepts with its id 1.
    EXPECT_EQ(Keys(dialog, {Button(40, y, true, 2), Button(40, y, false, 2)}), (sDialogOutcome{eDialogState::Accepted, 1}));
}

TEST(DialogRun, DrawsThePanelOverTheDimmedFrame) {
    cPixelBuffer frame;
    ASSERT_TRUE(frame.Create(640, 480, 4));
    frame.Fill(0xFF80C040);
    cUiCanvas canvas;
    canvas.SetBackground(&frame);
    cUiDialog dialog = MakeStartupShapedDialog();
    cDialogRun run(dialog, canvas);
    run.Frame({});
    // Outside the panel the game shows at half brightness; the panel has its
    // raised edge, the title bar and the face colour (spots without text).
    EXPECT_EQ(canvas.Get(10, 10), 0xFF406020u);
    // Half brightness per channel: 0x80, 0xC0 and 0x40 become 0x40, 0x60 and 0x20; x 132 is one
    // pixel left of the panel, and 133 + 373 is its last column.
    EXPECT_EQ(canvas.Get(132, 200), 0xFF406020u);
    EXPECT_EQ(canvas.Get(133, 200), ui_theme::kPanelLight);
    EXPECT_EQ(canvas.Get(133 + 373, 200), ui_theme::kFrameDark);
    EXPECT_EQ(canvas.Get(133 + 370, 104 + 5), ui_theme::kTitle);
    EXPECT_EQ(canvas.Get(133 + 360, 104 + 260), ui_theme::kPanel);
    // The focused default button: black outer frame.
    EXPECT_EQ(canvas.Get(133 + 135, 104 + 200), ui_theme::kText);
    // A frame that does not cover the canvas leaves black beyond it.
    cPixelBuffer small;
    ASSERT_TRUE(small.Create(100, 50, 4));
    small.Fill(0xFFFFFFFF);
    canvas.SetBackground(&small);
    // White halved gives 0x7F in each channel; pixels beyond the 100 x 50 frame read as opaque
    // black.
    EXPECT_EQ(canvas.Get(99, 49), 0xFF7F7F7Fu);
    EXPECT_EQ(canvas.Get(100, 49), 0xFF000000u);
    EXPECT_EQ(canvas.Get(99, 50), 0xFF000000u);
}

}  // namespace
