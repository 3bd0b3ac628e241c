// The menu cursor: its level stack, the wrapping grid and the scrolling,
// paging list.
#include <gtest/gtest.h>

#include "input/MenuCursor.h"

namespace {

// Builds a word holding only the given direction bits, with the buttons left at their default.
INPUTWORD Dirs(uint16_t dirs) {
    INPUTWORD word;
    word.dirBits = dirs;
    return word;
}

TEST(MenuCursor, PopZeroesKeepsOrReturnsTheLevelBelow) {
    struct {
        int nMode;
        sMenuLevel below;
    } cases[] = {{POP_ZERO, {}}, {POP_KEEP, {1, 2, 3, 4}}, {POP_RETURN, {5, 6, 7, 8}}};
    for (const auto& c : cases) {
        cMenuCursor cursor;
        cursor.Current() = {1, 2, 3, 4};
        cursor.Push(true);
        EXPECT_EQ(cursor.Current(), (sMenuLevel{1, 2, 3, 4}));
        cursor.Current() = {5, 6, 7, 8};
        cursor.Pop(c.nMode);
        EXPECT_EQ(cursor.Depth(), 1);
        EXPECT_EQ(cursor.Current(), c.below) << c.nMode;
    }
    cMenuCursor cursor;
    cursor.Current().nRow = 3;
    cursor.Pop(POP_ZERO);  // a single level stays
    EXPECT_EQ(cursor.Current().nRow, 3);
    // Pushing without copying starts the new level zeroed.
    cursor.Push(false);
    EXPECT_EQ(cursor.Current(), sMenuLevel());
    // Reset goes back to a single zeroed level.
    cursor.Reset();
    EXPECT_EQ(cursor.Depth(), 1);
    EXPECT_EQ(cursor.Current().nRow, 0);
}

TEST(MenuCursor, TheGridWrapsRoundAndPlacesThePoint) {
    cMenuCursor cursor;
    // Arguments after the direction are x 48, y 96, steps of 100 and 16, two columns and six rows.
    // Levels read {column, row, x, y}, so up from row 0 wraps to row 5 at y 96 + 16 * 5 = 176.
    cursor.MoveGrid(Dirs(kDirUp), 48, 96, 100, 16, 2, 6);
    EXPECT_EQ(cursor.Current(), (sMenuLevel{0, 5, 48, 176}));
    // Down from row 5 wraps to row 0 and left from column 0 wraps to column 1, placing the point
    // at x 48 + 100 = 148.
    cursor.MoveGrid(Dirs(kDirDown | kDirLeft), 48, 96, 100, 16, 2, 6);
    EXPECT_EQ(cursor.Current(), (sMenuLevel{1, 0, 148, 96}));
    cursor.MoveGrid(Dirs(kDirRight), 48, 96, 100, 16, 2, 6);
    EXPECT_EQ(cursor.Current().nColumn, 0);
    // With a negative column count the move does nothing.
    cursor.MoveGrid(Dirs(kDirDown), 48, 96, 100, 16, -1, 6);  // nothing
    EXPECT_EQ(cursor.Current().nRow, 0);
}

// Ten entries, four visible from y 160, 32 apart.
TEST(MenuCursor, TheListScrollsPagesAndClamps) {
    struct sStep {
        uint16_t dirs;
        int index, top;
    };
    // Up clamps at row 0. Down past the fourth visible row scrolls nTop. Right and left page by
    // three rows, clamping the row to 0 to 9 and nTop to 0 to 6. For example, paging right from
    // row 7 with top 4 ends at row 9 with top 6.
    const sStep steps[] = {
        {kDirUp, 0, 0},   {kDirDown, 1, 0}, {kDirDown, 2, 0},  {kDirDown, 3, 0},  {kDirDown, 4, 1},
        {kDirRight, 7, 4}, {kDirRight, 9, 6}, {kDirRight, 9, 6}, {kDirDown, 9, 6}, {kDirLeft, 6, 3},
        {kDirLeft, 3, 0}, {kDirLeft, 0, 0}, {kDirUp, 0, 0},
    };
    cMenuCursor cursor;
    // The top starts at 0: rows begin at y 160, 32 apart, x is 152, and four of ten rows show,
    // with paging on.
    sMenuList list{true, 0, 160, 32, 152, 4, 10, true};
    int n = 0;
    for (const sStep& step : steps) {
        cursor.MoveList(Dirs(step.dirs), list);
        EXPECT_EQ(cursor.Current().nRow, step.index) << "step " << n;
        EXPECT_EQ(list.nTop, step.top) << "step " << n;
        EXPECT_EQ(cursor.Current().nY, 160 + 32 * (step.index - step.top)) << "step " << n;
        EXPECT_EQ(cursor.Current().nX, 152);
        ++n;
    }
    // Without paging the other directions do nothing; a short list never scrolls.
    sMenuList shortList{true, 0, 0, 10, 0, 4, 2, false};
    cMenuCursor other;
    for (uint16_t dirs : {kDirRight, kDirDown, kDirDown, kDirDown}) other.MoveList(Dirs(dirs), shortList);
    // Down stops at the last row instead of wrapping, and two rows never move the top.
    EXPECT_EQ(other.Current().nRow, 1);
    EXPECT_EQ(shortList.nTop, 0);
}

}  // namespace
