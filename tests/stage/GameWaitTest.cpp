// Commands that stop the game: the wait loop's rule, and the stage running
// it as still frames (sounds, held buttons, the stopping window's removal,
// a command that has nothing to wait for).
#include <gtest/gtest.h>

#include <algorithm>

#include "../flow/FlowFixture.h"
#include "StageSceneFixture.h"
#include "flow/DisplayCommands.h"
#include "stage/GameWait.h"

namespace {

constexpr uint16_t kButton1 = ButtonBit(1);

// Frames of the loop until it ends, with button 1 down on the listed
// frames (counted from 1); 0 when it has not ended after 1000.
struct sWaitCase {
    const char* szName;
    sWaitRequest request;
    bool bHeldAtStart;
    std::vector<int> pressed;
    int nEndFrame;
    eWaitStep end;
};

TEST(WaitLoop, EndsByKeyOrTimeAsTheRequestSays) {
    const sWaitCase cases[] = {
        {"game wait of 30 frames: 30 still frames", {WAIT_GAME, 0, false, 30}, false, {}, 31, eWaitStep::Elapsed},
        {"no frames: ends at once", {WAIT_GAME, 0, false, 0}, false, {}, 1, eWaitStep::Elapsed},
        {"negative frames: ends at once", {WAIT_GAME, 0, false, -5}, false, {}, 1, eWaitStep::Elapsed},
        {"the key is not looked at in the lead-in", {WAIT_MESSAGE, 10, true, 0}, false, {1, 5, 10, 12}, 12,
         eWaitStep::Pressed},
        {"a press held from the lead-in is spent", {WAIT_MESSAGE, 10, true, 0}, false, {9, 10, 11, 12, 14}, 14,
         eWaitStep::Pressed},
        {"without lead-in a press on frame 1 ends it", {WAIT_MESSAGE, 0, true, 0}, false, {1}, 1, eWaitStep::Pressed},
        {"held from before: let go and pressed again", {WAIT_PICTURE, 0, true, 0}, true, {1, 2, 3, 5}, 5,
         eWaitStep::Pressed},
        {"the key wait ignores time", {WAIT_PICTURE, 0, true, 5}, false, {}, 0, eWaitStep::Still},
    };
    for (const sWaitCase& c : cases) {
        cWaitLoop loop(c.request, c.bHeldAtStart);
        int end = 0;
        eWaitStep step = eWaitStep::Still;
        for (int frame = 1; frame <= 1000 && end == 0; ++frame) {
            INPUTWORD word;
            if (std::count(c.pressed.begin(), c.pressed.end(), frame)) word.buttons = kButton1;
            step = loop.Frame(word);
            if (step != eWaitStep::Still) end = frame;
        }
        EXPECT_EQ(end, c.nEndFrame) << c.szName;
        EXPECT_EQ(step, c.end) << c.szName;
    }
}

class GameWaitTest : public StageSceneTest {
protected:
    void SetUp() override {
        StageSceneTest::SetUp();
        Start();
        ToPlay();
        sounds.sounds.clear();
        sounds.modalFrames = 0;
    }
    cStageWorld& World() { return scene->World(); }
    int Run(const cEdCommand& command, cFlowRun* flow = nullptr) {
        cChara& owner = *World().m_pHero;
        sCommandCall call{World(), rules, owner, command, flow};
        return (*GameCommands().Executor(CommandKindOf(command.m_nList, command.m_nKind)))(call);
    }
    // Button 1 goes down on loop frame n and stays down.
    void PressOnFrame(int n) {
        sounds.onModalFrame = [n](int frame) {
            if (frame == n) GameInput().Player(0).m_Word.buttons = kButton1;
        };
    }
};

cEdCommand KeyMessage(int duration = SHOW_UNTIL_KEY) {
    cEdCommand message = Cmd(kCmdMessage);
    message.m_szText = "Hello";
    message.m_anParam[6] = duration;
    message.m_anParam[7] = 5;  // tenths, for the timed display
    message.m_anParam[8] = 1;  // stop the game
    message.m_anParam[14] = 1;
    return message;
}

TEST_F(GameWaitTest, AGameWaitStopsTheGameForItsFrames) {
    cEdCommand wait = Cmd(kCmdGameWait);
    wait.m_anParam[0] = 5;
    const int frame = World().m_nStageFrame;
    int entries = 0;
    sounds.onModalFrame = [&](int) { entries += int(World().m_lstMessage.size()); };
    Run(wait);
    EXPECT_EQ(sounds.modalFrames, 31);  // 30 still frames, and the one that ends it
    EXPECT_EQ(entries, 31);             // the invisible entry stands for it meanwhile
    EXPECT_TRUE(World().m_lstMessage.empty());
    EXPECT_EQ(World().m_nStageFrame, frame);
    EXPECT_TRUE(sounds.sounds.empty());
}

TEST_F(GameWaitTest, AKeyMessageOpensWithASoundAndClosesWithAnother) {
    PressOnFrame(12);
    Run(KeyMessage());
    EXPECT_EQ(sounds.modalFrames, 12);
    EXPECT_EQ(sounds.sounds, (std::vector<int>{11, 12}));
    EXPECT_TRUE(World().m_lstMessage.empty());
    // The press does not reach the game.
    scene->Frame();
    EXPECT_EQ(GameInput().Player(0).m_Word.buttons, 0);
}

TEST_F(GameWaitTest, AMessageContinuingAConversationWaitsWithoutLeadInOrOpeningSound) {
    cFlowRun flow;
    flow.m_bMsgHold = true;
    PressOnFrame(1);
    Run(KeyMessage(), &flow);
    EXPECT_EQ(sounds.modalFrames, 1);
    EXPECT_EQ(sounds.sounds, std::vector<int>{12});
    // In an item's list the first message opens the conversation, the second continues it.
    sounds.sounds.clear();
    World().m_bItemMsgHold = false;
    for (int i = 0; i < 2; ++i) {
        sounds.modalFrames = 0;
        GameInput().Player(0).m_Word.buttons = 0;
        PressOnFrame(i == 0 ? 11 : 1);
        Run(KeyMessage());
        EXPECT_EQ(sounds.modalFrames, i == 0 ? 11 : 1) << i;
    }
}

TEST_F(GameWaitTest, TimedWaitsAndCommandsWithNothingToWaitFor) {
    Run(KeyMessage(SHOW_FOR_TIME));
    EXPECT_EQ(sounds.modalFrames, 31);
    EXPECT_TRUE(sounds.sounds.empty());
    EXPECT_TRUE(World().m_lstMessage.empty());
    // Shown until the stage ends: it stays, and the game goes on.
    sounds.modalFrames = 0;
    Run(KeyMessage(SHOW_UNTIL_STAGE_END));
    EXPECT_EQ(sounds.modalFrames, 0);
    EXPECT_EQ(World().m_lstMessage.size(), 1u);
}

TEST_F(GameWaitTest, ACloseRequestEndsTheWaitAndSilencesTheDisplayCommands) {
    sounds.onModalFrame = [this](int frame) {
        if (frame == 3) scene->m_bQuitRequested = true;
    };
    Run(KeyMessage());
    EXPECT_EQ(sounds.modalFrames, 3);
    EXPECT_TRUE(World().m_lstMessage.empty());
    sounds.modalFrames = 0;
    Run(KeyMessage());
    EXPECT_EQ(sounds.modalFrames, 0);
    EXPECT_TRUE(World().m_lstMessage.empty());
    scene->Frame();  // the stage asks again
    EXPECT_EQ(app.closeRequests, 1);
}

}  // namespace
