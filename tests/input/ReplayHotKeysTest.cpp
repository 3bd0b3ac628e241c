/*
 * Checks cReplayHotKeys::Check, which on each frame reads the two save keys and, while recording
 * is on and no replay is playing, saves the current or previous recording through the installed
 * cReplayServices. A recording with data is saved once per press, an empty one gets a refusal
 * sound at most once per cool-down, and Check returns 1 on a frame that saved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeInputDevices.h"
#include "input/Replay.h"
#include "input/ReplayHotKeys.h"
#include "input/ReplayServices.h"

namespace {

// Logs each service call as text, in call order.
class cSeenServices final : public cReplayServices {
public:
    void PlaySystemSound(int nSlot) override { events.push_back("sound " + std::to_string(nSlot)); }
    void SaveReplayNow(int which) override { events.push_back("save " + std::to_string(which)); }
    std::vector<std::string> events;
};

class ReplayHotKeys : public ::testing::Test {
protected:
    void SetUp() override {
        ResetReplayRecordings();
        SetReplayServices(&m_Services);
    }
    void TearDown() override {
        SetReplayServices(nullptr);
        ResetReplayRecordings();
    }
    // One frame of normal play with recording on.
    int Frame() { return m_HotKeys.Check(m_Keys, false, true); }

    cFakeInputDevices m_Keys;
    cSeenServices m_Services;
    cReplayHotKeys m_HotKeys;
};

}  // namespace

TEST_F(ReplayHotKeys, EmptyRecordingIsRefusedAtMostOncePerCoolDown) {
    // Only the previous-stage key is held, and its recording is empty.
    g_ReplayNow.ReplayAppend(0, 0);  // the current stage has data, the previous none
    m_Keys.Release(kReplaySaveKeyNow);
    m_Keys.Press(kReplaySaveKeyPrev);
    std::vector<int> soundFrames;
    for (int frame = 0; frame < 130; ++frame) {
        const size_t before = m_Services.events.size();
        EXPECT_EQ(Frame(), 0);
        if (m_Services.events.size() != before) soundFrames.push_back(frame);
    }
    // Holding the key plays the refusal sound every 60 frames and never saves.
    EXPECT_EQ(soundFrames, (std::vector<int>{0, 60, 120}));
    for (const std::string& event : m_Services.events) EXPECT_EQ(event, "sound 3");
}

TEST_F(ReplayHotKeys, RecordingWithDataIsSavedOncePerPress) {
    g_ReplayNow.ReplayAppend(2, 0);
    g_ReplayPrev.ReplayAppend(1, 0);
    m_Keys.Press(kReplaySaveKeyNow);
    m_Keys.Press(kReplaySaveKeyPrev);  // F1 wins
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(Frame(), 0);  // still held: no second file
    m_Keys.Release(kReplaySaveKeyNow);
    m_Keys.Release(kReplaySaveKeyPrev);
    EXPECT_EQ(Frame(), 0);
    m_Keys.Release(kReplaySaveKeyNow);
    m_Keys.Press(kReplaySaveKeyPrev);
    // Pressing the previous-stage key alone after a full release saves recording 1.
    EXPECT_EQ(Frame(), 1);
    // Each save is preceded by sound 1.
    EXPECT_EQ(m_Services.events, (std::vector<std::string>{"sound 1", "save 0", "sound 1", "save 1"}));
}

TEST_F(ReplayHotKeys, NothingInAReplayOrWithRecordingOff) {
    g_ReplayNow.ReplayAppend(2, 0);
    m_Keys.Press(kReplaySaveKeyNow);
    m_Keys.Press(kReplaySaveKeyPrev);
    struct Case {
        bool bReplayPlay, bRecordingOn;
    } cases[] = {{true, true}, {false, false}, {true, false}};
    for (const Case& c : cases) EXPECT_EQ(m_HotKeys.Check(m_Keys, c.bReplayPlay, c.bRecordingOn), 0);
    EXPECT_TRUE(m_Services.events.empty());
}
