/*
 * Tests cUiTextField, which takes input as UTF-8 and keeps its text as Shift-JIS (CP932) bytes,
 * with a maximum counted in characters rather than bytes. Insert returns how many characters it
 * took, and separate tests cover editing keys, selection, IME composition, drawing and mouse
 * clicks. Sjis converts the expected UTF-8 literals so that comparisons are made in the field's
 * own encoding.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "core/ShiftJis.h"
#include "ui/Dialog.h"
#include "ui/TextField.h"

namespace {

// The conversion is expected to succeed, so every literal passed here must have a Shift-JIS form.
std::string Sjis(const char* utf8) { return Utf8ToSjis(utf8).value(); }

TEST(TextField, MaximumCountsCharactersAndOnlyCp932IsTaken) {
    cUiTextField field(1, {0, 0, 100, 22}, 3);
    EXPECT_EQ(field.Insert("abcd"), 3);
    EXPECT_EQ(field.Text(), "abc") << "the 4th character is refused";

    field.SetText("");
    // Three double-byte characters fill the 3-character limit with 6 bytes.
    EXPECT_EQ(field.Insert("あいう"), 3) << "a double-byte character counts as one";
    EXPECT_EQ(field.Text(), Sjis("あいう"));
    EXPECT_EQ(field.Text().size(), 6u);

    field.SetText("");
    // Only the leading 'a' is taken and counted.
    EXPECT_EQ(field.Insert("a\xF0\x9F\x98\x80"), 1) << "an emoji has no CP932 form";
    EXPECT_EQ(field.Insert("\xE2\x82\xAC"), 0) << "nor has the euro sign";
    EXPECT_EQ(field.Insert("\t"), 0) << "control characters are refused";
    EXPECT_EQ(field.Insert("\xFF"), 0) << "broken UTF-8 is refused";
    // The caret counts characters, not bytes: after 'a' and one kana it stands at 2.
    EXPECT_EQ(field.Insert("ｱ"), 1) << "half-width kana is one byte";
    EXPECT_EQ(field.Text(), "a" + Sjis("ｱ"));
    EXPECT_EQ(field.Caret(), 2);
}

TEST(TextField, SetTextCutsAtTheMaximumWithoutSplittingACharacter) {
    cUiTextField field(1, {0, 0, 100, 22}, 2);
    // A maximum of 2 keeps the first two double-byte characters, which is 4 bytes.
    field.SetText(Sjis("漢字です"));
    EXPECT_EQ(field.Text(), Sjis("漢字"));
    // A lead byte at the very end stays one (broken) character, never read past.
    field.SetText(std::string("a\x82"));
    EXPECT_EQ(field.Length(), 2);
}

struct sEditCase {
    const char* name;
    std::vector<int32_t> keys;
    const char* typed;  // typed after the keys
    const char* text;
    int nCaret;
};

TEST(TextField, EditingKeys) {
    // Each case starts from "abc" with the caret at the end and a maximum of 4. For "insert in the
    // middle": left moves the caret to 2, backspace removes b with the caret at 1, and X goes in,
    // giving aXc with the caret at 2.
    const sEditCase cases[] = {
        {"backspace at the end", {SDLK_BACKSPACE}, "", "ab", 2},
        {"backspace at the start does nothing", {SDLK_HOME, SDLK_BACKSPACE}, "", "abc", 0},
        {"delete at the start", {SDLK_HOME, SDLK_DELETE}, "", "bc", 0},
        {"delete at the end does nothing", {SDLK_DELETE}, "", "abc", 3},
        {"insert in the middle", {SDLK_LEFT, SDLK_BACKSPACE}, "X", "aXc", 2},
        {"left stops at the start", {SDLK_LEFT, SDLK_LEFT, SDLK_LEFT, SDLK_LEFT}, "", "abc", 0},
        {"right stops at the end", {SDLK_HOME, SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT}, "", "abc", 3},
        {"end", {SDLK_HOME, SDLK_END}, "", "abc", 3},
    };
    for (const sEditCase& c : cases) {
        // The cases rely on SetText leaving the caret after the last character, so that backspace
        // removes the c.
        cUiTextField field(1, {0, 0, 100, 22}, 4);
        field.SetText("abc");
        for (int32_t key : c.keys) EXPECT_TRUE(field.OnKey(sUiEvent::Key(key))) << c.name;
        field.Insert(c.typed);
        EXPECT_EQ(field.Text(), c.text) << c.name;
        EXPECT_EQ(field.Caret(), c.nCaret) << c.name;
    }
}

TEST(TextField, SelectedTextIsReplacedByTypingOrErased) {
    cUiTextField field(1, {0, 0, 100, 22}, 3);
    // The second argument selects everything, and typing then replaces the selection even though
    // the field is at its limit of 3.
    field.SetText("ABC", true);
    EXPECT_EQ(field.Insert("xy"), 2) << "the full field takes new text when all is selected";
    EXPECT_EQ(field.Text(), "xy");
    field.SetText("ABC", true);
    field.OnKey(sUiEvent::Key(SDLK_BACKSPACE));
    EXPECT_EQ(field.Text(), "");
    field.SetText("ABC", true);
    field.OnKey(sUiEvent::Key(SDLK_HOME));
    EXPECT_EQ(field.Insert("z"), 0) << "a caret move drops the selection; the field is full";
    EXPECT_EQ(field.Text(), "ABC");
}

TEST(TextField, TextReachesOnlyAFocusedFieldAndKeysStayInIt) {
    cUiDialog dialog("name", {0, 0, 300, 100});
    cUiTextField& field = dialog.Add<cUiTextField>(5, sUiRect{10, 30, 100, 22}, 3);
    dialog.Add<cUiButton>(1, sUiRect{120, 30, 60, 22}, "OK");
    dialog.SetDefaultButton(1);
    dialog.Start();
    // Start puts the focus on the default button, so the field does not ask for text input yet.
    EXPECT_FALSE(dialog.WantsTextInput());
    dialog.HandleEvent(sUiEvent::TextInput("a"));
    EXPECT_EQ(field.Text(), "") << "text while the button has the focus";

    dialog.HandleEvent(sUiEvent::Key(SDLK_TAB));
    EXPECT_TRUE(dialog.WantsTextInput());
    // The IME's unfinished string is not text yet; the committed one is.
    dialog.HandleEvent(sUiEvent::TextInput("か", true));
    EXPECT_EQ(field.Text(), "");
    dialog.HandleEvent(sUiEvent::TextInput("漢"));
    // Space and letters type; they neither press the button nor move the focus.
    EXPECT_EQ(dialog.HandleEvent(sUiEvent::Key(SDLK_SPACE)).state, eDialogState::Running);
    dialog.HandleEvent(sUiEvent::TextInput(" "));
    EXPECT_EQ(field.Text(), Sjis("漢 "));
    EXPECT_EQ(dialog.FocusedId(), 5);
    // Escape first drops an unfinished composition, then cancels.
    dialog.HandleEvent(sUiEvent::TextInput("か", true));
    EXPECT_EQ(dialog.HandleEvent(sUiEvent::Key(SDLK_ESCAPE)).state, eDialogState::Running);
    EXPECT_EQ(dialog.HandleEvent(sUiEvent::Key(SDLK_ESCAPE)).state, eDialogState::Cancelled);
    // Enter presses the default button from the field.
    EXPECT_EQ(dialog.HandleEvent(sUiEvent::Key(SDLK_RETURN)), (sDialogOutcome{eDialogState::Accepted, 1}));
}

TEST(TextField, DrawsCompositionAtTheCaret) {
    cUiCanvas canvas;
    cUiTextField field(1, {0, 0, 200, 22}, 3);
    field.SetText("ab");
    field.OnText(sUiEvent::TextInput("かな", true));
    const sUiRect rect{100, 100, 200, 22};
    field.Draw(canvas, rect, {true, false, false});
    // The underline of the composition runs under it from the caret on.
    const int underlineY = TextTop(rect) + cUiCanvas::kTextHeight;
    const int caretX = 103 + canvas.TextWidth("ab");
    EXPECT_EQ(canvas.Get(caretX, underlineY), ui_theme::kText);
    EXPECT_EQ(canvas.Get(caretX + canvas.TextWidth("かな") - 1, underlineY), ui_theme::kText);
    // One pixel left of the caret is still field colour, so the underline starts exactly at the
    // caret.
    EXPECT_EQ(canvas.Get(caretX - 1, underlineY), ui_theme::kField);
}

TEST(TextField, ClickPlacesTheCaretAtTheNearestBoundary) {
    cUiCanvas canvas;  // no face: 8 pixels a half-width character
    cUiTextField field(1, {0, 0, 100, 22}, 8);
    field.SetText("abc", true);
    field.Draw(canvas, {0, 0, 100, 22}, {});
    const struct {
        int x, caret;
    } cases[] = {{0, 0}, {6, 0}, {8, 1}, {20, 2}, {26, 3}, {90, 3}};
    for (const auto& c : cases) {
        field.OnClick(c.x, 10, 1);
        EXPECT_EQ(field.Caret(), c.caret) << c.x;
        // A click also drops the select-all that SetText set up.
        EXPECT_FALSE(field.AllSelected());
    }
}

}  // namespace
