#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/SceneManager.h"
#include "gfx/PaletteAnimation.h"
#include "gfx/RenderDevice.h"
#include "../support/FakeAppServices.h"
#include "../support/FakeClock.h"

namespace {

// A scene that records what happens to it: states are fade-in (0), idle (1)
// and leave (2); leaving takes `leaveFrames` frames.
struct sJournal {
    std::vector<std::string> events;
};

class cProbeScene : public cScene {
public:
    cProbeScene(cSceneManagerData& manager, int kind, sJournal& journal) : cScene(manager, kind), m_Journal(journal) {
        m_lpfnState = {[this] { FadeIn(); }, [this] { Log("idle"); }, [this] { Leave(); }};
        Log("create");
    }
    ~cProbeScene() override { Log("destroy"); }
    int leaveFrames = 2;

protected:
    void Enter() override { Log("enter"); }
    void FadeIn() override {
        Log("fade");
        m_nState = 1;
    }
    void Leave() override {
        Log("leave");
        if (--leaveFrames == 0) FinishLeave();
    }

private:
    void Log(const std::string& what) { m_Journal.events.push_back(std::to_string(Kind()) + ":" + what); }
    sJournal& m_Journal;
};

struct SceneManagerTest : ::testing::Test {
    cFakeClock clock;
    sJournal journal;
    int presents = 0;
    cSceneManager manager{clock,
                          [this](cSceneManagerData& data, int kind) -> std::unique_ptr<cScene> {
                              if (kind == 5) throw std::runtime_error("scene 5 cannot be built");
                              return std::make_unique<cProbeScene>(data, kind, journal);
                          },
                          [this] { ++presents; }};
    SceneManagerTest() { manager.m_Present.bUnpaced = true; }
};

}  // namespace

TEST_F(SceneManagerTest, SwitchProtocolCreatesEntersLeavesAndReplaces) {
    ASSERT_TRUE(manager.Frame());
    ASSERT_TRUE(manager.Frame());
    EXPECT_EQ(journal.events, (std::vector<std::string>{"0:create", "0:enter", "0:fade", "0:idle"}));

    // The title decides to leave for the world map.
    journal.events.clear();
    manager.m_nNextScene = SCENE_WORLD_MAP;
    manager.Scene(SCENE_TITLE)->m_nState = 2;
    ASSERT_TRUE(manager.Frame());  // leave, not done yet
    EXPECT_EQ(manager.m_nScene, SCENE_TITLE);
    ASSERT_TRUE(manager.Frame());  // leave completes and hands over
    EXPECT_EQ(manager.m_nScene, SCENE_WORLD_MAP);
    EXPECT_EQ(manager.m_nPrevScene, SCENE_TITLE);
    ASSERT_TRUE(manager.Frame());  // the next frame replaces the scene object
    EXPECT_EQ(journal.events,
              (std::vector<std::string>{"0:leave", "0:leave", "0:destroy", "1:create", "1:enter", "1:fade"}));
    EXPECT_EQ(manager.Scene(SCENE_TITLE), nullptr);
    EXPECT_EQ(presents, 5);
}

TEST_F(SceneManagerTest, SwitchingToTheCurrentKindKeepsTheObject) {
    manager.Switch(SCENE_TITLE);
    cScene* first = manager.Scene(SCENE_TITLE);
    manager.Switch(SCENE_TITLE);
    EXPECT_EQ(manager.Scene(SCENE_TITLE), first);
    EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "0:create"), 1);
    manager.Switch(9);  // kinds above 5 create nothing and destroy the rest
    EXPECT_EQ(manager.Scene(SCENE_TITLE), nullptr);
}

TEST_F(SceneManagerTest, FrameLimitEndsTheProgramAndTestPlayStartsInTheStage) {
    manager.m_nFrameLimit = 3;
    manager.StartTestPlay();
    EXPECT_EQ(manager.m_nScene, SCENE_STAGE);
    EXPECT_EQ(manager.m_nPlayMode, 2);
    EXPECT_EQ(manager.m_nTitleAction, 3);
    EXPECT_EQ(manager.m_bRankingOn, 1);
    EXPECT_TRUE(manager.Frame());
    EXPECT_TRUE(manager.Frame());
    EXPECT_TRUE(manager.Frame());
    EXPECT_FALSE(manager.Frame());
    EXPECT_EQ(journal.events.front(), "4:create");
}

namespace {
// A scene whose every frame takes `cost` ms of the fake clock.
class cBusyScene : public cScene {
public:
    cBusyScene(cSceneManagerData& manager, cFakeClock& clock, uint32_t& cost) : cScene(manager, 0), m_Clock(clock), m_Cost(cost) {
        m_lpfnState = {[this] { FadeIn(); }, [] {}};
    }
protected:
    void FadeIn() override { m_Clock.now += m_Cost; }
    void Leave() override {}
private:
    cFakeClock& m_Clock;
    uint32_t& m_Cost;
};
}  // namespace

TEST(SceneManagerFps, AverageIsZeroUntilTheRingOfSixteenIsFull) {
    cFakeClock clock;
    uint32_t cost = 4;
    cSceneManager manager(clock, [&](cSceneManagerData& data, int) { return std::make_unique<cBusyScene>(data, clock, cost); }, nullptr);
    manager.m_Present.bUnpaced = true;
    manager.m_Present.nShowFps = 1;
    for (int frame = 0; frame < 15; ++frame) manager.Frame();
    EXPECT_EQ(manager.m_nFpsAveTime, 0u);
    manager.Frame();
    EXPECT_EQ(manager.m_nFpsAveTime, 4u);
    cost = 12;  // 8 frames of 12 ms, then 8 of 4 ms: the mean of the last completed ring
    for (int frame = 0; frame < 8; ++frame) manager.Frame();
    EXPECT_EQ(manager.m_nFpsAveTime, 4u);
    cost = 4;
    for (int frame = 0; frame < 8; ++frame) manager.Frame();
    EXPECT_EQ(manager.m_nFpsAveTime, 8u);
}

TEST_F(SceneManagerTest, SceneConstructionFailureBecomesACloseRequest) {
    cFakeAppServices services;
    manager.m_nScene = SCENE_OPTIONS;
    EXPECT_TRUE(manager.Frame());  // the frame goes on; the program is asked to close
    EXPECT_EQ(services.closeRequests, 1);
    EXPECT_EQ(manager.Scene(SCENE_OPTIONS), nullptr);
}

TEST(SceneManagerPacing, PaletteModePacesFramesAtTheStageRate) {
    cFakeClock clock;
    cSceneManager manager(clock, [](cSceneManagerData&, int) { return nullptr; }, nullptr);
    manager.m_Present.bDirect3D = false;
    manager.m_nFrameRate = 90;
    std::vector<uint32_t> starts;
    for (int frame = 0; frame < 4; ++frame) {
        manager.Frame();
        starts.push_back(clock.now);
    }
    EXPECT_EQ(starts, (std::vector<uint32_t>{0, 11, 22, 33}));  // floor(1000 / 90) ms apart
}

namespace {
// A scene whose first state runs a modal loop of `loopFrames` frames inside
// its own frame, as the stage does for its messages.
class cModalScene : public cScene {
public:
    cModalScene(cSceneManagerData& data, cSceneManager& manager, std::vector<std::string>& log, int loopFrames)
        : cScene(data, 0), m_Owner(manager), m_Log(log), m_nLoopFrames(loopFrames) {
        m_lpfnState = {[this] { FadeIn(); }, [] {}};
    }
protected:
    void FadeIn() override {
        m_Log.push_back("scene");
        for (int i = 0; i < m_nLoopFrames; ++i)
            if (!m_Owner.ModalFrame([this] { m_Log.push_back("modal"); })) {
                m_Log.push_back("end");
                return;
            }
    }
    void Leave() override {}
private:
    cSceneManager& m_Owner;
    std::vector<std::string>& m_Log;
    int m_nLoopFrames;
};
}  // namespace

TEST(SceneManagerModal, ModalFramesArePolledPresentedAndCountedLikeFrames) {
    cFakeClock clock;
    std::vector<std::string> log;
    int presents = 0;
    std::unique_ptr<cSceneManager> owner;
    owner = std::make_unique<cSceneManager>(
        clock, [&](cSceneManagerData& data, int) { return std::make_unique<cModalScene>(data, *owner, log, 3); },
        [&] { log.push_back("present"); ++presents; });
    owner->m_Present.bUnpaced = true;
    owner->m_PollInput = [&](long long frame) { log.push_back("poll " + std::to_string(frame)); };
    ASSERT_TRUE(owner->Frame());
    EXPECT_EQ(log, (std::vector<std::string>{"poll 0", "scene", "poll 1", "modal", "present", "poll 2", "modal",
                                             "present", "poll 3", "modal", "present", "present"}));
    EXPECT_EQ(owner->FramesRun(), 4);

    // The frame limit ends a modal loop like the frame loop; the frame it was
    // cut from is not presented again, so the run ends on what the loop showed.
    log.clear();
    owner->DestroyAllScenes();
    owner->m_nFrameLimit = 6;
    ASSERT_TRUE(owner->Frame());
    EXPECT_EQ(std::count(log.begin(), log.end(), "modal"), 1);
    EXPECT_EQ(log[log.size() - 2], "present");
    EXPECT_EQ(log.back(), "end");
    EXPECT_FALSE(owner->Frame());
}

// The palette animation steps once per scene frame; the modal frames inside
// a scene's frame leave it alone.
TEST(SceneManagerPaletteAnimation, StepsOncePerSceneFrame) {
    sDisplayParams params;
    params.bUnpaced = true;
    ASSERT_TRUE(DDInit(params));
    PaletteAnimation().Reset();
    cFakeClock clock;
    std::vector<std::string> log;
    std::unique_ptr<cSceneManager> owner;
    owner = std::make_unique<cSceneManager>(
        clock, [&](cSceneManagerData& data, int) { return std::make_unique<cModalScene>(data, *owner, log, 2); },
        nullptr);
    owner->m_Present.bUnpaced = true;
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(owner->Frame());
    EXPECT_EQ(std::count(log.begin(), log.end(), "modal"), 6);
    // The tints of the third step: white at 32 (0, 16, 32 on the three frames).
    EXPECT_EQ(PaletteAnimation().Tint(1).dwVertexColor, 0xFF202020u);
    PaletteAnimation().Reset();
    DDUnInit();
}
