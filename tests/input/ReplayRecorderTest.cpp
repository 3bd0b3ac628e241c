/*
 * Checks cReplay, which records directions and buttons as two independent streams of values and
 * run lengths. ReplayNext plays one frame at a time, returning 0 with a frame and 1 once the
 * shorter stream runs out, without touching its outputs. The tests also cover rewind and reset,
 * and how ReplayStageStart moves the current recording and its start snapshot into the previous
 * slot.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../support/FakeAppServices.h"
#include "input/Replay.h"

namespace {

constexpr uint16_t kRight = 2;

using Frame = std::pair<uint16_t, uint16_t>;  // direction bits, button bits

// Collects frames until ReplayNext stops returning 0.
std::vector<Frame> PlayToEnd(cReplay& replay) {
    std::vector<Frame> frames;
    uint16_t dir = 0, btn = 0;
    while (replay.ReplayNext(dir, btn) == 0) frames.emplace_back(dir, btn);
    return frames;
}

// Fills the four streams directly, bypassing ReplayAppend, so values and runs need not agree.
cReplayData Streams(std::vector<int16_t> dir, std::vector<int32_t> dirRun, std::vector<int16_t> btn,
                    std::vector<int32_t> btnRun) {
    cReplayData data;
    data.m_anDir.Items() = std::move(dir);
    data.m_anDirRun.Items() = std::move(dirRun);
    data.m_anBtn.Items() = std::move(btn);
    data.m_anBtnRun.Items() = std::move(btnRun);
    return data;
}

}  // namespace

TEST(ReplayRecorder, RunsOfEqualFramesAndPlaybackOfTheSameFrames) {
    cReplay replay;
    std::vector<Frame> recorded;
    for (int i = 0; i < 120; ++i) recorded.emplace_back(0, 0);
    for (int i = 0; i < 10; ++i) recorded.emplace_back(kRight, 0);
    for (auto [dir, btn] : recorded) replay.ReplayAppend(dir, btn);

    // 120 neutral frames and 10 right frames give two direction runs. The buttons never change, so
    // they make one run of 130.
    EXPECT_EQ(replay.m_Data.m_anDir.Items(), (std::vector<int16_t>{0, kRight}));
    EXPECT_EQ(replay.m_Data.m_anDirRun.Items(), (std::vector<int32_t>{120, 10}));
    EXPECT_EQ(replay.m_Data.m_anBtn.Items(), (std::vector<int16_t>{0}));
    EXPECT_EQ(replay.m_Data.m_anBtnRun.Items(), (std::vector<int32_t>{130}));

    EXPECT_EQ(PlayToEnd(replay), recorded);
    uint16_t dir = 99, btn = 99;
    EXPECT_EQ(replay.ReplayNext(dir, btn), 1);  // stays ended
    // The ended call leaves the outputs as they were.
    EXPECT_EQ(dir, 99);
    replay.ReplayRewind();
    EXPECT_EQ(PlayToEnd(replay), recorded);
}

TEST(ReplayRecorder, StreamsRunIndependently) {
    cReplay replay;
    const std::vector<Frame> recorded = {{1, 0}, {1, 1}, {2, 1}, {2, 1}, {2, 0}};
    for (auto [dir, btn] : recorded) replay.ReplayAppend(dir, btn);
    // Directions 1, 1, 2, 2, 2 make runs of 2 and 3. Buttons 0, 1, 1, 1, 0 make runs of 1, 3 and
    // 1.
    EXPECT_EQ(replay.m_Data.m_anDirRun.Items(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(replay.m_Data.m_anBtnRun.Items(), (std::vector<int32_t>{1, 3, 1}));
    EXPECT_EQ(PlayToEnd(replay), recorded);
}

TEST(ReplayRecorder, PlaybackEndsWithTheShorterStream) {
    struct Case {
        const char* name;
        cReplayData data;
        size_t frames;
    };
    // Playback lasts as long as the shorter stream: 100 of 130 frames, then 3 of 7, and none when
    // either stream is empty. With only one direction run, of 4, the three direction values yield
    // just 4 frames.
    const Case cases[] = {
        {"buttons shorter", Streams({0, 2}, {120, 10}, {0}, {100}), 100},
        {"directions shorter", Streams({4}, {3}, {1, 0}, {2, 5}), 3},
        {"both empty", Streams({}, {}, {}, {}), 0},
        {"empty button stream", Streams({1}, {5}, {}, {}), 0},
        // Built in code with fewer runs than values: never read past the runs.
        {"runs missing", Streams({1, 2, 3}, {4}, {0, 0}, {9, 9}), 4},
    };
    cFakeAppServices services;
    for (const Case& c : cases) {
        cReplay replay;
        replay.m_Data = c.data;
        EXPECT_EQ(PlayToEnd(replay).size(), c.frames) << c.name;
    }
    EXPECT_EQ(services.closeRequests, 0);  // no range fault
}

TEST(ReplayRecorder, ResetEmptiesBothStreams) {
    cReplay replay;
    replay.ReplayAppend(1, 2);
    replay.ReplayReset();
    // Reset empties the direction stream as well as both button streams.
    EXPECT_FALSE(replay.HasDirections());
    EXPECT_TRUE(replay.m_Data.m_anBtn.empty());
    EXPECT_TRUE(replay.m_Data.m_anBtnRun.empty());
    replay.ReplayAppend(3, 0);
    EXPECT_EQ(PlayToEnd(replay), (std::vector<Frame>{{3, 0}}));
}

TEST(ReplayRecorder, StageStartKeepsThePreviousRecordingAndItsSnapshot) {
    ResetReplayRecordings();
    cProgress first;
    first.m_nScore = 11;
    // ReplayStageStart returns the seed it is given and makes it the current recording's seed.
    EXPECT_EQ(ReplayStageStart(first, 1000), 1000u);
    g_ReplayNow.ReplayAppend(kRight, 1);

    cProgress second;
    second.m_nScore = 22;
    // A second start moves the current recording, seed and snapshot to slot 1 and leaves slot 0
    // empty under the new seed and snapshot.
    EXPECT_EQ(ReplayStageStart(second, 2500), 2500u);
    EXPECT_EQ(g_ReplayPrev.m_Data.m_nSeed, 1000u);
    EXPECT_EQ(PlayToEnd(ReplayRecording(1)), (std::vector<Frame>{{kRight, 1}}));
    EXPECT_EQ(ReplayStartSnapshot(1).m_nScore, 11);
    EXPECT_FALSE(ReplayRecording(0).HasDirections());
    EXPECT_EQ(g_ReplayNow.m_Data.m_nSeed, 2500u);
    EXPECT_EQ(ReplayStartSnapshot(0).m_nScore, 22);

    // Resetting empties the previous recording and zeroes its snapshot too.
    ResetReplayRecordings();
    EXPECT_FALSE(g_ReplayPrev.HasDirections());
    EXPECT_EQ(ReplayStartSnapshot(1).m_nScore, 0);
}
