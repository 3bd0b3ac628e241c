// The display commands on a stage: where effects and pictures go, what the
// effect and picture commands wait for, the picture list's ID rules and
// timing, the background switch, and a golden of a scaled picture.
#include <gtest/gtest.h>

#include "../flow/FlowFixture.h"
#include "../gfx/GfxFixture.h"
#include "../support/FakeAppServices.h"
#include "../support/TempFolder.h"
#include "StageFixture.h"
#include "data/AnimeTables.h"
#include "data/Database.h"
#include "flow/DisplayCommands.h"
#include "flow/ObjectPlacement.h"
#include "gfx/Palette.h"
#include "gfx/SystemSurfaces.h"
#include "stage/StageDraw.h"

namespace {

using Rows = std::vector<std::string>;

// Writes the waits down instead of running them.
class cRecordedStops : public cGameStop {
public:
    bool Closing() const override { return bClosing; }
    // Copies the world's wait request at the moment a command asks the game to stop, so the tests
    // can read its kind, key flag and frame count without a wait loop running.
    void Stop(cStageWorld& world) override { waits.push_back(world.m_Wait); }
    std::vector<sWaitRequest> waits;
    // Set to true to make commands see the program as closing; nothing then starts and no wait is
    // recorded.
    bool bClosing = false;
};

class DisplayCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gfx.Ok());
        cDatabase db;
        // Entry 1 is a 64 x 48 effect, so a 50 % size gives 32 x 24; entry 0 stays empty.
        db.m_aEffect.resize(2);
        cDbEffect& effect = db.m_aEffect[1];
        effect.m_nFrameW = 64;
        effect.m_nFrameH = 48;
        effect.m_aPart.resize(2);
        effect.m_aPart[0].m_nTime = 3;
        effect.m_aPart[1].m_nTime = 5;
        // Picture 1 is written to disk below, while picture 2 names a file that is never written,
        // for the load-failure test.
        db.m_aPicture.resize(3);
        db.m_aPicture[1].m_szFile = "bmp\\picture\\square.bmp";
        db.m_aPicture[2].m_szFile = "bmp\\picture\\missing.bmp";
        SetDatabase(db);
        // Built from the same database just installed, so the tables match its effect entries.
        SetAnimeTables(BuildAnimeTables(db));
        // A 4 x 2 picture: red left half, magenta (transparent) right.
        WriteBmp("bmp/picture/square.bmp", LetterImage({"RRMM", "RRMM"}), 8);
        ASSERT_TRUE(t.SetUp());
        // Routes every stop request to the recorder instead of a real wait.
        t.world.m_pGameStop = &stops;
        // The screen's top-left corner on the stage is (800, 400), the base of the expected
        // screen-relative positions.
        t.world.m_Scroll[0].m_dPos = 800;
        t.world.m_Scroll[1].m_dPos = 400;
    }
    // Installs an empty database and tables so no later test sees these entries.
    void TearDown() override {
        cDatabase none;
        SetDatabase(none);
        SetAnimeTables(BuildAnimeTables(none));
    }
    // Looks up the executor by the command's list and kind and calls it with the hero as the
    // owner, returning the executor's own result.
    int Run(const cEdCommand& command) {
        sCommandCall call{t.world, DefaultStageRules(), *t.world.m_pHero, command};
        return (*GameCommands().Executor(CommandKindOf(command.m_nList, command.m_nKind)))(call);
    }

    // Declared before the stage and the graphics scope, so the folder exists when SetUp writes the
    // picture, and it is removed last.
    cTempFolder folder;
    cGfxScope gfx{AllGfxConfigs()[0], SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount};
    cTestStage t{MakeStage(60, 40, 2, 12)};
    cRecordedStops stops;
};

// Parameters 0 to 7 in order; the stop flag becomes 0 or 1.
cEdCommand Effect(int entry, int mode, int cx, int cy, int ox, int oy, int percent, bool stop) {
    cEdCommand command = Cmd(kCmdEffect);
    const int params[] = {entry, mode, cx, cy, ox, oy, percent, stop};
    for (int i = 0; i < 8; ++i) command.m_anParam[i] = params[i];
    return command;
}

// Picture entry, display mode, tenths, stop, ID switch and ID; at the
// screen's centre, in front, at scale percent.
cEdCommand Picture(int entry, int duration = 1, int tenths = 0, bool stop = false, bool hasId = false, int id = 0,
                   int percent = 100) {
    // Parameters 1 to 5 stay 0, which is the screen-centre placement.
    cEdCommand command = Cmd(kCmdPicture);
    command.m_anParam[0] = entry;
    command.m_anParam[6] = PICTURE_IN_FRONT;
    command.m_anParam[7] = percent;
    command.m_anParam[8] = duration;
    command.m_anParam[9] = tenths;
    command.m_anParam[10] = stop;
    command.m_anParam[12] = hasId;
    command.m_anParam[13] = id;
    return command;
}

TEST_F(DisplayCommandsTest, ObjectsArePlacedByMode) {
    cChara& hero = *t.world.m_pHero;
    hero.m_dX = 1000;
    hero.m_dY = 600;
    hero.m_nWidth = 16;
    hero.m_nHeight = 24;
    struct {
        sObjectPlace place;
        double x, y;
    } cases[] = {
        {{OBJECT_SCREEN_CENTRE, 0, 0, 0, 0}, 800 + 304, 400 + 228},
        {{OBJECT_OWNER_CENTRE, 0, 0, 1, 2}, 1008 - 16 + 1, 612 - 12 + 2},
        {{OBJECT_HERO_CENTRE, 0, 0, 0, 0}, 1008 - 16, 612 - 12},
        {{OBJECT_SCREEN_CELL, 2, 3, 5, 0}, 800 + 69, 400 + 96},
        {{OBJECT_STAGE_CELL, 2, 3, 5, 0}, 389, 416},
    };
    for (const auto& c : cases) {
        double x = 0, y = 0;
        PlaceObject(t.world, hero, 33, 25, c.place, x, y);  // halves round down
        EXPECT_EQ(x, c.x) << c.place.nMode;
        EXPECT_EQ(y, c.y) << c.place.nMode;
    }
}

TEST_F(DisplayCommandsTest, AnEffectTakesItsSizeInPercentAndWaitsForItsFrames) {
    Run(Effect(1, OBJECT_SCREEN_CENTRE, 0, 0, 0, 0, 50, false));
    ASSERT_EQ(t.world.m_lstEffect.size(), 1u);
    const cRunningEffect& effect = t.world.m_lstEffect[0];
    // Placement uses the scaled size: 320 − 32 / 2 = 304 and 240 − 24 / 2 = 228.
    EXPECT_EQ(effect.nWidth, 32);
    EXPECT_EQ(effect.nHeight, 24);
    EXPECT_EQ(effect.dX, 800 + 304);
    EXPECT_EQ(effect.dY, 400 + 228);
    // Without the stop flag no wait is requested.
    EXPECT_TRUE(stops.waits.empty());
    Run(Effect(1, OBJECT_SCREEN_CENTRE, 0, 0, 0, 0, 100, true));
    ASSERT_EQ(stops.waits.size(), 1u);
    EXPECT_EQ(stops.waits[0].nKind, WAIT_EFFECT);
    EXPECT_FALSE(stops.waits[0].bKey);
    EXPECT_EQ(stops.waits[0].nFrames, 48);
    // Entry 0 ends every running effect, hit effects too.
    StartHitEffect(t.world, 1, {0, 0, 10, 10}, {5, 5, 20, 20});
    // Two effects from the commands above plus the hit effect.
    ASSERT_EQ(t.world.m_lstEffect.size(), 3u);
    Run(Effect(0, 0, 0, 0, 0, 0, 100, false));
    EXPECT_TRUE(t.world.m_lstEffect.empty());
    // While the program closes nothing starts.
    stops.bClosing = true;
    Run(Effect(1, 0, 0, 0, 0, 0, 100, true));
    EXPECT_TRUE(t.world.m_lstEffect.empty());
    // Still only the earlier wait.
    EXPECT_EQ(stops.waits.size(), 1u);
}

TEST_F(DisplayCommandsTest, PicturesWaitForTheKeyOrTheirTimeAndLeaveAfterwards) {
    struct {
        int duration, tenths;
        bool stop;
        int waits;
        bool key;
        int frames;
    } cases[] = {{0, 0, true, 1, true, 0}, {2, 10, true, 1, false, 60}, {1, 10, true, 0, false, 0},
                 {2, 10, false, 0, false, 0}};
    for (const auto& c : cases) {
        stops.waits.clear();
        t.world.m_lstPicture.clear();
        Run(Picture(1, c.duration, c.tenths, c.stop));
        ASSERT_EQ(int(stops.waits.size()), c.waits) << c.duration;
        if (c.waits) {
            EXPECT_EQ(stops.waits[0].nKind, WAIT_PICTURE);
            EXPECT_EQ(stops.waits[0].bKey, c.key);
            EXPECT_EQ(stops.waits[0].nFrames, c.frames);
        }
        EXPECT_EQ(t.world.m_lstPicture.size(), c.waits ? 0u : 1u) << c.duration;
    }
}

TEST_F(DisplayCommandsTest, ATimedPictureCountsPlayFramesOnly) {
    // 20 tenths make 120 play frames; with every third frame still, they take 180 frames, within
    // the loop's 200.
    Run(Picture(1, 2, 20));
    int drawn = 0;
    for (int frame = 0; frame < 200 && !t.world.m_lstPicture.empty(); ++frame) {
        StepPictures(t.world, frame % 3 == 0);  // every third frame stands still
        if (!t.world.m_lstPicture.empty() && frame % 3 != 0) ++drawn;
    }
    EXPECT_EQ(drawn, 120);
}

TEST_F(DisplayCommandsTest, EntryZeroAndIdsRemovePictures) {
    tPictureList& list = t.world.m_lstPicture;
    Run(Picture(1, 1, 0, false, true, 5));
    Run(Picture(1, 1, 0, false, true, 6));
    Run(Picture(1));
    const cShownPicture* six = list[1].get();
    // Same ID 5 at 200 %: the entry at index 0 is replaced in place (4 × 2 = 8 wide), and the
    // entry with ID 6 is the same object, still second.
    Run(Picture(1, 1, 0, false, true, 5, 200));  // replaced at its place
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->m_nWidth, 8);
    EXPECT_EQ(list[1].get(), six);
    Run(Picture(0, 1, 0, false, true, 7));  // none with that ID
    EXPECT_EQ(list.size(), 3u);
    // Removing ID 5 moves ID 6 to the front; entry 0 without an ID then clears the whole list.
    Run(Picture(0, 1, 0, false, true, 5));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].get(), six);
    Run(Picture(0));
    EXPECT_TRUE(list.empty());
}

TEST_F(DisplayCommandsTest, APictureThatDoesNotLoadIsReportedAndClosesTheProgram) {
    // The checks below read the close requests and error boxes this object counts.
    cFakeAppServices app;
    Run(Picture(2));
    EXPECT_TRUE(t.world.m_lstPicture.empty());
    EXPECT_EQ(app.closeRequests, 1);
    ASSERT_FALSE(app.errorBoxes.empty());
    EXPECT_NE(app.errorBoxes.back().find("missing.bmp 読み込み失敗！"), std::string::npos);
}

TEST_F(DisplayCommandsTest, TheBackgroundSwitchCountsLayersFromOne) {
    auto& layers = t.world.m_Stage.m_Backgrounds;
    layers.resize(2);
    auto change = [&](int layer, int how) {
        cEdCommand command = Cmd(kCmdBackground);
        command.m_anParam[0] = layer;
        command.m_anParam[1] = how;
        Run(command);
        // The two layers' show flags as a string, layer 1 first.
        return std::to_string(layers[0].m_bShow) + std::to_string(layers[1].m_bShow);
    };
    // Layers count from 1, so layer 0 and layer 3 change nothing. How 1 hides a layer, how 2
    // toggles it (on to off, then back on), and how 0 shows it.
    EXPECT_EQ(change(0, 1), "11");
    EXPECT_EQ(change(3, 1), "11");
    EXPECT_EQ(change(2, 1), "10");
    EXPECT_EQ(change(1, 2), "00");
    EXPECT_EQ(change(1, 2), "10");
    EXPECT_EQ(change(2, 0), "11");
}

// The 4 x 2 picture at 150 % (6 x 3) at the screen's centre, in every back
// end; its transparent half shows the 'B' behind.
class ScaledPictureGolden : public ::testing::TestWithParam<sGfxConfig> {};

TEST_P(ScaledPictureGolden, AScaledPictureIsStretchedWithTransparency) {
    cTempFolder folder;
    cGfxScope gfx(GetParam(), SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount);
    ASSERT_TRUE(gfx.Ok());
    cDatabase db;
    db.m_aPicture.resize(2);
    db.m_aPicture[1].m_szFile = "bmp\\square.bmp";
    SetDatabase(db);
    WriteBmp("bmp/square.bmp", LetterImage({"RRGM", "YYGM"}), 8);
    cTestStage t(MakeStage(20, 15, 2, 12));
    ASSERT_TRUE(t.SetUp());
    // 150 % of 4 x 2 is 6 x 3, centred at (320 − 3, 240 − 1) = (317, 239).
    cEdCommand command = Picture(1, 1, 0, false, false, 0, 150);
    sCommandCall call{t.world, DefaultStageRules(), *t.world.m_pHero, command};
    ExecPicture(call);
    StepPictures(t.world, false);
    // Fills the whole screen with 'B' so the transparent column shows through.
    DDFillPal(DDBackBufferSurface(), 0, 0, 640, 480, PalNumOf('B'));
    DrawPictures(DDBackBufferSurface(), t.world, PICTURE_IN_FRONT);
    const Rows screen = ScreenRows(640, 480);
    Rows region;
    // Region x 316 to 323, y 237 to 241, a border of 'B' around the picture. Source columns 2 and
    // 3 give G and M, so the M dots stay 'B'.
    for (int y = 237; y < 242; ++y) region.push_back(screen[size_t(y)].substr(316, 8));
    // 6 x 3 at (317, 239), each dot from the source under its centre:
    // columns 0,1,1,2,3,3 and rows 0,1,1.
    EXPECT_EQ(region, (Rows{"BBBBBBBB", "BBBBBBBB", "BRRRGBBB", "BYYYGBBB", "BYYYGBBB"}))
        << GetParam().szName;
    // Puts back an empty database for whatever runs next.
    SetDatabase(cDatabase());
}

// Runs the golden once per graphics configuration, named by GfxConfigName.
INSTANTIATE_TEST_SUITE_P(Configs, ScaledPictureGolden, ::testing::ValuesIn(AllGfxConfigs()), GfxConfigName);

}  // namespace
