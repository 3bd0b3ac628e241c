// Message windows: their size, placement (locks, clamping, targets), the
// growing panel, refreshed text, the command's ID rules, and two goldens of
// a window opening.
#include <gtest/gtest.h>

#include "../flow/FlowFixture.h"
#include "../gfx/GfxFixture.h"
#include "StageFixture.h"
#include "data/Progress.h"
#include "flow/DisplayCommands.h"
#include "gfx/Palette.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SystemFonts.h"
#include "gfx/SystemSurfaces.h"
#include "stage/BackgroundLayers.h"
#include "stage/StageDraw.h"
#include "stage/StageMessage.h"

namespace {

using Rows = std::vector<std::string>;
constexpr int kEntryWindowFrame = 45;

// System font 1 with the given pitch, its ink 'W' and its panel 'G' inside
// an 'R' border.
void MessageFont(int pitchX = 16, int pitchY = 16) {
    FONTSETTING setting = SystemFontSetting(1);
    setting.nPitchX = pitchX;
    setting.nPitchY = pitchY;
    setting.dwColor = PalNumOf('W');
    setting.dwBorderPal = PalNumOf('R');
    setting.lpSymbol = nullptr;
    setting.nFastFont = 0;
    DDSURFACEDATA& frame = SystemSurface(kEntryWindowFrame);
    DDReleaseSurface(&frame);
    ASSERT_TRUE(DDCreateSurface(&frame, 640, 64, 0, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM));
    DDFillPal(&frame, 0, 0, 640, 64, PalNumOf('G'));
    setting.lpFrame = &frame;
    ASSERT_TRUE(SystemFont(1).CreateFont(setting));
}

class StageMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gfx.Ok());
        MessageFont();
        ASSERT_TRUE(t.SetUp());
    }
    void TearDown() override {
        ReleaseSystemFonts();
        DDReleaseSurface(&SystemSurface(kEntryWindowFrame));
    }
    void Camera(double x, double y) {
        t.world.m_Scroll[0].m_dPos = x;
        t.world.m_Scroll[1].m_dPos = y;
    }
    cStageMessage& Window(sMessageValues v) {
        v.nKind = MESSAGE_TEXT;
        return AddMessage(t.world, v);
    }
    int Run(const cEdCommand& command) {
        sCommandCall call{t.world, DefaultStageRules(), *t.world.m_pHero, command};
        return (*GameCommands().Executor(kCmdMessage))(call);
    }

    cGfxScope gfx{AllGfxConfigs()[0], SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount};
    cTestStage t{MakeStage(60, 40, 2, 12)};
};

TEST_F(StageMessageTest, AWindowIsItsTextAndADotRoundIt) {
    EXPECT_EQ(Window({.szText = "AB\nCDEFGH"}).Width(), 98);
    EXPECT_EQ(Window({.szText = "AB\nCDEFGH"}).Height(), 34);
    cStageMessage& popup = AddPopup(t.world, MESSAGE_LIFE);
    EXPECT_EQ(popup.Width(), 16);
    EXPECT_EQ(popup.Height(), 16);
}

// A 64 x 20 window (two characters of pitch 31, a line of 18) round a
// 32 x 32 hero at (1000, 600) with its body 4 and 8 dots into its cell.
TEST_F(StageMessageTest, PlacementsOnTheScreenAndRoundACharacter) {
    MessageFont(31, 18);
    Camera(800, 400);
    cChara& hero = *t.world.m_pHero;
    hero.m_dX = 1000;
    hero.m_dY = 600;
    hero.m_nWidth = hero.m_nHeight = 32;
    hero.m_nDrawOffsetX = 4;
    hero.m_nDrawOffsetY = 8;
    struct {
        int nPos, nX, nY, nOffX, nOffY;
        int x, y;
    } cases[] = {
        {PLACE_SCREEN_CENTRE, 0, 0, 3, -2, 291, 228},
        {PLACE_ABOVE_HERO, 0, 0, 0, 0, 180, 172},
        {PLACE_BELOW_HERO, 0, 0, 0, 0, 180, 225},
        {PLACE_ON_HERO, 0, 0, 1, 1, 181, 199},
        {PLACE_SCREEN_CELL, 2, 3, 5, 0, 69, 96},
        {PLACE_STAGE_CELL, 20, 10, 5, 7, 165, 247},
    };
    for (const auto& c : cases) {
        cStageMessage& window = Window({.szText = "AB", .nPos = c.nPos, .nX = c.nX, .nY = c.nY, .nOffX = c.nOffX,
                                        .nOffY = c.nOffY});
        ASSERT_EQ(window.Width(), 64);
        ASSERT_EQ(window.Height(), 20);
        window.Step(t.world, false);
        EXPECT_EQ(window.ScreenX(), c.x) << c.nPos;
        EXPECT_EQ(window.ScreenY(), c.y) << c.nPos;
    }
    // A window following a character that is gone stays where it was.
    cStageMessage& window = Window({.szText = "AB", .nPos = PLACE_ABOVE_SELF, .nTargetId = 99});
    window.Step(t.world, false);
    EXPECT_EQ(window.ScreenX(), 0);
}

TEST_F(StageMessageTest, ClampingKeepsTheWindowBelowTheBarAndOnTheScreen) {
    MessageFont(22, 16);  // nine characters: 200 wide
    struct {
        int nX, nOffX, nOffY;
        int x, y;
    } cases[] = {{15, 20, 5, 440, 20}, {0, -30, 100, 0, 100}, {3, 0, 470, 96, 462}, {18, 0, 0, 440, 20}};
    for (const auto& c : cases) {
        cStageMessage& window = Window({.szText = "ABCDEFGHI", .nPos = PLACE_SCREEN_CELL, .nX = c.nX,
                                        .nOffX = c.nOffX, .nOffY = c.nOffY, .bClamp = true, .bFixed = true});
        ASSERT_EQ(window.Width(), 200);
        window.Step(t.world, false);
        EXPECT_EQ(window.ScreenX(), c.x) << c.nX << "," << c.nOffX;
        EXPECT_EQ(window.ScreenY(), c.y) << c.nX << "," << c.nOffX;
    }
}

// The lock keeps what the placement follows: a locked stage placement stays
// on the screen; an unlocked screen placement moves with the map, a locked
// one does not; an unlocked stage placement follows the map.
TEST_F(StageMessageTest, TheLockDecidesWhetherAWindowScrollsWithTheMap) {
    Camera(640, 320);
    struct {
        int nPos;
        bool bFixed;
        int dx;  // how far it moves on the screen when the view moves 40 right
    } cases[] = {{PLACE_STAGE_CELL, true, 0}, {PLACE_STAGE_CELL, false, -40}, {PLACE_SCREEN_CELL, false, -40},
                 {PLACE_SCREEN_CELL, true, 0}, {PLACE_SCREEN_CENTRE, false, -40}, {PLACE_ABOVE_HERO, true, 0}};
    for (const auto& c : cases) {
        Camera(640, 320);
        cStageMessage& window = Window({.szText = "AB", .nPos = c.nPos, .nX = 12, .nY = 4, .bFixed = c.bFixed});
        window.Step(t.world, false);
        const int before = window.ScreenX();
        Camera(680, 320);
        window.Step(t.world, false);
        EXPECT_EQ(window.ScreenX() - before, c.dx) << c.nPos << (c.bFixed ? " locked" : "");
    }
}

// A panel grows from the window's middle over nine frames; without a panel
// nothing shows until the text does. Still frames hold a window that did
// not stop the game.
TEST_F(StageMessageTest, TheOpeningGrowsAPanelForNineFrames) {
    cStageMessage& window = Window({.szText = "AB\nCDEFGH", .bOpening = true});
    std::vector<int> openFrames;
    window.Step(t.world, true);
    EXPECT_EQ(window.OpeningFrame(), 0);
    for (int frame = 1; frame <= 10; ++frame) {
        window.Step(t.world, false);
        if (window.Opening()) openFrames.push_back(window.OpeningFrame());
    }
    EXPECT_EQ(openFrames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(window.Opening());
}

Rows Region(const Rows& screen, int x, int y, int w, int h) {
    Rows rows;
    for (int row = y; row < y + h; ++row) rows.push_back(screen[size_t(row)].substr(size_t(x), size_t(w)));
    return rows;
}

// A window of three spaces (50 x 18) in the middle of a 'B' screen, on its
// opening frames 1, 5 and 9 and when it shows its surface.
TEST_F(StageMessageTest, GoldenOpeningFramesAndTheOpenWindow) {
    cStageMessage& window = Window({.szText = "   ", .bWindow = true, .bOpening = true});
    ASSERT_EQ(window.Width(), 50);
    struct {
        int nFrame;
        int x, y, w, h;  // the panel, its border outside
    } cases[] = {{1, 317, 239, 5, 1}, {5, 307, 235, 25, 9}, {9, 297, 231, 45, 16}, {10, 296, 232, 48, 16}};
    int frame = 0;
    for (const auto& c : cases) {
        while (frame < c.nFrame) {
            window.Step(t.world, false);
            ++frame;
        }
        DDFillPal(DDBackBufferSurface(), 0, 0, 640, 480, PalNumOf('B'));
        DrawMessages(DDBackBufferSurface(), t.world, nullptr);
        const Rows screen = ScreenRows(640, 480);
        Rows expected(20, std::string(60, 'B'));
        for (int y = c.y - 1; y <= c.y + c.h; ++y)
            for (int x = c.x - 1; x <= c.x + c.w; ++x) {
                const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                expected[size_t(y - 230)][size_t(x - 290)] = inside ? 'G' : 'R';
            }
        EXPECT_EQ(Region(screen, 290, 230, 60, 20), expected) << "frame " << c.nFrame;
    }
}

TEST_F(StageMessageTest, ARefreshedTextFollowsItsVariable) {
    cStageMessage& window = Window({.szText = "#S1", .bVariable = true, .bRefresh = true, .nRefresh = 30});
    std::vector<int> changes;
    std::string shown = window.Shown();
    for (int frame = 1; frame <= 60; ++frame) {
        t.world.m_nStageFrame = frame;
        t.world.m_anStageVar[1] = frame;
        window.Step(t.world, false);
        if (window.Shown() != shown) changes.push_back(frame);
        shown = window.Shown();
    }
    EXPECT_EQ(changes, (std::vector<int>{30, 60}));
    EXPECT_EQ(shown, "60");
}

cEdCommand IdMessage(const std::string& text, int id, bool close = false) {
    cEdCommand message = Cmd(kCmdMessage);
    message.m_szText = text;
    message.m_anParam[6] = SHOW_UNTIL_STAGE_END;
    message.m_anParam[12] = 1;
    message.m_anParam[13] = id;
    message.m_anParam[14] = 1;
    message.m_anParam[15] = close;
    return message;
}

TEST_F(StageMessageTest, AnIdFindsTheWindowToUpdateReplaceOrClose) {
    tMessageList& list = t.world.m_lstMessage;
    Run(IdMessage("one", 2));
    Run(IdMessage("abc", 3));
    Run(IdMessage("end", 4));
    const cStageMessage* third = list[1].get();
    Run(IdMessage("xyz", 3));  // same size: set up again in place
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].get(), third);
    EXPECT_EQ(list[1]->Shown(), "xyz");
    Run(IdMessage("longer", 3));  // replaced at its place
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1]->Shown(), "longer");
    EXPECT_EQ(list[2]->Shown(), "end");
    Run(IdMessage("", 3, true));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->Shown(), "end");
    Run(IdMessage("", 9, true));  // none to close
    cEdCommand plainClose = IdMessage("", 0, true);
    plainClose.m_anParam[12] = 0;
    Run(plainClose);
    EXPECT_EQ(list.size(), 2u);
}

}  // namespace
