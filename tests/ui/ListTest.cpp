/*
 * Exercises cUiList on its own, calling OnKey, OnWheel, OnClick, Activate and Draw directly
 * without a dialog. OnKey returns whether the list used the key, and the tests expect false for
 * moves past either end so that a dialog around the list can move the focus instead.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "ui/UiList.h"

namespace {

// Five rows visible.
cUiList MakeList(int nItems) {
    // A height of 4 plus five row heights gives VisibleRows() == 5.
    cUiList list(1, {0, 0, 200, 4 + 5 * cUiList::kRowHeight});
    std::vector<std::string> items;
    for (int i = 0; i < nItems; ++i) items.push_back("row" + std::to_string(i));
    list.SetItems(items);
    return list;
}

bool Press(cUiList& list, int32_t key) { return list.OnKey(sUiEvent::Key(key)); }

TEST(List, PagingKeepsTheSelectionInView) {
    cUiList list = MakeList(12);
    ASSERT_EQ(list.VisibleRows(), 5);
    // Page down from 0 moves the selection by five rows to 5 and scrolls just enough to show it,
    // so the top is 1 (rows 1 to 5); later pages clamp at 11 with top 7, and page up to 6 makes 6
    // the top.
    EXPECT_TRUE(Press(list, SDLK_PAGEDOWN));
    EXPECT_EQ(list.Selected(), 5);
    EXPECT_EQ(list.Top(), 1);
    Press(list, SDLK_PAGEDOWN);
    Press(list, SDLK_PAGEDOWN);
    EXPECT_EQ(list.Selected(), 11) << "paging stops at the last entry";
    EXPECT_EQ(list.Top(), 7);
    Press(list, SDLK_PAGEUP);
    EXPECT_EQ(list.Selected(), 6);
    EXPECT_EQ(list.Top(), 6);
    Press(list, SDLK_HOME);
    EXPECT_EQ(list.Top(), 0);
    // Up at the first entry and down at the last are left to the dialog.
    EXPECT_FALSE(Press(list, SDLK_UP));
    Press(list, SDLK_END);
    EXPECT_FALSE(Press(list, SDLK_DOWN));
    // The wheel scrolls without moving the selection, never past either end.
    list.OnWheel(10);
    EXPECT_EQ(list.Top(), 0);
    EXPECT_EQ(list.Selected(), 11);
    list.OnWheel(-10);
    EXPECT_EQ(list.Top(), 7);
}

TEST(List, TypeAheadCyclesThroughEntriesStartingWithTheLetter) {
    cUiList list(1, {0, 0, 200, 100});
    // Matching ignores case: b finds Bravo (1), then beta (3), then wraps to 1; a from 1 finds
    // alpha (2); 7 finds 7up (5); z finds nothing, so the selection stays, yet the key still
    // counts as used.
    list.SetItems({"..", "Bravo", "alpha", "beta", "Apple", "7up"});
    const int32_t keys[] = {SDLK_b, SDLK_b, SDLK_b, SDLK_a, SDLK_7, SDLK_z};
    const int expected[] = {1, 3, 1, 2, 5, 5};
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_TRUE(Press(list, keys[i]));
        EXPECT_EQ(list.Selected(), expected[i]) << i;
    }
}

TEST(List, EmptyListIgnoresKeysAndClicks) {
    cUiList list = MakeList(0);
    EXPECT_FALSE(Press(list, SDLK_DOWN));
    EXPECT_FALSE(Press(list, SDLK_PAGEDOWN));
    EXPECT_EQ(list.Activate(), eUiActivation::None);
    EXPECT_EQ(list.OnClick(20, 10, 2), eUiActivation::None);
    EXPECT_EQ(list.Selected(), -1);
    cUiCanvas canvas;
    // There is no assertion: drawing an empty list only has to complete.
    list.Draw(canvas, {0, 0, 200, 94}, {true, false, false});
}

TEST(List, ScrollBarClicksPageAndItsThumbFollowsTheTop) {
    cUiList list = MakeList(20);
    // Three pixels into the scroll bar, which sits inside a 2-pixel border at the list's right
    // edge.
    const int barX = 200 - 2 - cUiList::kScrollBarWidth + 3;
    // A click below the thumb pages down by one view of five rows, and the click near the top at y
    // 4 pages back to 0.
    EXPECT_EQ(list.OnClick(barX, 80, 1), eUiActivation::Done);
    EXPECT_EQ(list.Top(), 5);
    EXPECT_EQ(list.Selected(), 0) << "the bar scrolls, it does not select";
    list.OnClick(barX, 4, 1);
    EXPECT_EQ(list.Top(), 0);
    cUiCanvas canvas;
    list.Draw(canvas, {0, 0, 200, 94}, {});
    const int trackX = 200 - 2 - cUiList::kScrollBarWidth + 5;
    EXPECT_EQ(canvas.Get(trackX, 8), ui_theme::kPanel) << "thumb at the top";
    EXPECT_EQ(canvas.Get(trackX, 80), ui_theme::kScrollTrack);
}

}  // namespace
