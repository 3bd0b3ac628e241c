// The ranking window's texts and genre choice, and where it marks a row.
#include <gtest/gtest.h>

#include "../gfx/GfxFixture.h"
#include "data/Progress.h"
#include "data/RankingSet.h"
#include "data/SystemData.h"
#include "gfx/Palette.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SystemSurfaces.h"
#include "stage/RankingWindow.h"

namespace {

TEST(RankingWindow, ClearTimesReadAsMinutesSecondsAndHundredths) {
    struct {
        int32_t value;
        const char* text;
    } cases[] = {{12345, "02:03.45"}, {6000, "01:00.00"}, {0, "00:00.00"}, {599999, "99:59.99"}, {600000, "100:00.00"}};
    // Values count hundredths of a second: 12345 is 123 seconds and 45 hundredths, so 02:03.45;
    // minutes have no cap, so 600000 reads 100:00.00.
    for (const auto& c : cases) EXPECT_EQ(ClearTimeText(c.value), c.text) << c.value;
}

TEST(RankingWindow, TheNextGenreSkipsThoseTheModeDoesNotRank) {
    cSystemData system;
    // Only genres 1 and 3 are ranked: stepping on from 3 wraps round to 1, and step 0 keeps a
    // ranked genre but moves an unranked or out-of-range one (0, 4, 9) to the first ranked genre,
    // 1.
    system.m_aModeRule[PLAYMODE_FREE].m_abRule = {0, 1, 0, 1, 0};
    struct {
        int from, step, to;
    } cases[] = {{1, 1, 3}, {3, 1, 1}, {0, 0, 1}, {1, 0, 1}, {4, 0, 1}, {9, 0, 1}};
    for (const auto& c : cases) {
        cProgress progress;
        progress.m_nRankingGenre = c.from;
        NextRankingGenre(progress, system, PLAYMODE_FREE, c.step);
        EXPECT_EQ(progress.m_nRankingGenre, c.to) << c.from << " step " << c.step;
    }
    EXPECT_EQ(RankedGenres(system, PLAYMODE_FREE), 2);
    // With the mode's ranking off, the genre flags that are still set no longer count, and the
    // genre is left where it was.
    system.m_aModeRule[PLAYMODE_FREE].m_bRanking = 0;
    cProgress progress;
    progress.m_nRankingGenre = 2;
    NextRankingGenre(progress, system, PLAYMODE_FREE, 1);
    EXPECT_EQ(progress.m_nRankingGenre, 2);  // a mode without rankings leaves it
    EXPECT_EQ(RankedGenres(system, PLAYMODE_FREE), 0);
}

// The marker (the accessory sheet's 16 x 16 at (16, 48), here all 'R')
// stands left of the highlighted row.
TEST(RankingWindow, TheHighlightedRowIsMarked) {
    cGfxScope gfx(AllGfxConfigs()[0], SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount);
    ASSERT_TRUE(gfx.Ok());
    // Entry 49 serves as the accessory sheet; filling all of it with 'R' makes any piece drawn
    // from it read as 'R' against the blue back buffer.
    DDSURFACEDATA& sheet = SystemSurface(49);
    ASSERT_TRUE(DDCreateSurface(&sheet, 128, 224, 1, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM));
    DDFillPal(&sheet, 0, 0, 128, 224, PalNumOf('R'));
    cRankingSet set;
    set.m_aGenre.resize(5);
    // Genre 0 holds 20 entries, enough for highlighted row 2 to exist.
    set.m_aGenre[0].m_aEntry.resize(20);
    DDFillPal(DDBackBufferSurface(), 0, 0, 640, 480, PalNumOf('B'));
    sRankingView view;
    view.pSet = &set;
    view.nHighlight = 2;
    DrawRanking(DDBackBufferSurface(), 100, 40, view, cSystemData());
    const std::vector<std::string> screen = ScreenRows(640, 480);
    // Rows 88 and 103 are the marker's first and last rows, 48 dots below the window's top at 40,
    // starting at the window's left edge x 100.
    for (int y : {88, 103}) EXPECT_EQ(screen[size_t(y)].substr(100, 16), std::string(16, 'R')) << y;
    DDReleaseSurface(&sheet);
}

}  // namespace
