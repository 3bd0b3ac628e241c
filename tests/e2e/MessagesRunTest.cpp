// The demo's messages stage played headless: the welcome window stops the
// game until Z is pressed (and a second window until the next press); the
// waits' still frames write no hash line, and two runs log the same hashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "PlayerRun.h"
#include "PngFile.h"

namespace {

constexpr const char* kMessagesStage = "data/stg4/c08-1.stg4";
constexpr int kPlayStart = 90;  // the run's first frame of play, after the fade-in
constexpr int kWidth = 640;

// Dots of the middle row in the window panel's colours (blue only: the
// sky, hills and clouds all hold some red or green).
int PanelDots(const std::vector<uint32_t>& pixels) {
    int dots = 0;
    for (int x = 0; x < kWidth; ++x) {
        const uint32_t p = pixels[size_t(240) * kWidth + size_t(x)];
        if ((p >> 16 & 0xFF) == 0 && (p >> 8 & 0xFF) == 0 && (p & 0xFF) != 0) ++dots;
    }
    return dots;
}

int Lines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

TEST(MessagesRun, TheWelcomeStopsTheGameUntilZAndLeavesNoHashLinesForItsStillFrames) {
    sPlayerRun run;
    ASSERT_TRUE(run.MakeDemoProject());
    // Z closes the first window (past its ten frames of lead-in) and, pressed
    // again, the second.
    const std::string script = (run.folder.Path() / "keys.txt").string();
    std::ofstream(script) << "110 z down\n112 z up\n120 z down\n122 z up\n";
    struct sRun {
        int frames;
        std::string hashes;
        std::vector<uint32_t> pixels;
    };
    std::vector<sRun> runs = {{105, "", {}}, {200, "", {}}, {200, "", {}}};
    for (size_t k = 0; k < runs.size(); ++k) {
        const std::string hashes = (run.folder.Path() / ("run" + std::to_string(k) + ".hash")).string();
        const std::string shot = (run.folder.Path() / "shot.png").string();
        ASSERT_EQ(run.RunHeadless({"--frames", std::to_string(runs[k].frames), "--seed", "1", "--input", script,
                                   "--hash-log", hashes, "--screenshot", shot, kMessagesStage}),
                  0)
            << run.Output() << run.Report();
        runs[k].hashes = ReadTestFile(hashes);
        int width = 0, height = 0;
        runs[k].pixels = ReadPng(shot, width, height);
        ASSERT_EQ(width, kWidth);
    }
    // Before the press the welcome window stands in the middle of the
    // screen; the game made one frame of play, the frame that opened it.
    EXPECT_GT(PanelDots(runs[0].pixels), 100);
    EXPECT_EQ(Lines(runs[0].hashes), 1);
    // After both presses the windows are gone and the game plays on; of the
    // 110 frames after the fade-in, those of the two waits logged nothing.
    EXPECT_EQ(PanelDots(runs[1].pixels), 0);
    EXPECT_LT(Lines(runs[1].hashes), 200 - kPlayStart - 25);
    EXPECT_GT(Lines(runs[1].hashes), 50);
    EXPECT_EQ(runs[1].hashes, runs[2].hashes);
}

}  // namespace
