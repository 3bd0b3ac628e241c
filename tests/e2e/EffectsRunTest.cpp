// The demo's effects stage played headless: sixteen characters each run
// their character effect from creation, the hero sees only a disc ahead of
// itself, and two runs log the same hashes frame for frame.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PlayerRun.h"
#include "PngFile.h"

namespace {

constexpr const char* kEffectsStage = "data/stg4/c07-1.stg4";
constexpr int kPlayStart = 90;  // the run's first frame of play, after the fade-in
constexpr int kWidth = 640;

TEST(EffectsRun, TheViewIsCoveredOutsideTheHerosSightAndRunsRepeatExactly) {
    sPlayerRun run;
    ASSERT_TRUE(run.MakeDemoProject());
    std::vector<std::string> hashLogs;
    std::vector<uint32_t> pixels;
    for (int k = 0; k < 2; ++k) {
        const std::string hashes = (run.folder.Path() / ("run" + std::to_string(k) + ".hash")).string();
        const std::string shot = (run.folder.Path() / "shot.png").string();
        ASSERT_EQ(run.RunHeadless({"--frames", std::to_string(kPlayStart + 120), "--seed", "7", "--hash-log", hashes,
                                   "--screenshot", shot, kEffectsStage}),
                  0)
            << run.Output() << run.Report();
        hashLogs.push_back(ReadTestFile(hashes));
        int width = 0, height = 0;
        pixels = ReadPng(shot, width, height);
        ASSERT_EQ(width, kWidth);
        ASSERT_EQ(height, 480);
    }
    EXPECT_FALSE(hashLogs[0].empty());
    EXPECT_EQ(hashLogs[0], hashLogs[1]);

    // The hero stands on block (1, 13) facing right: its sight (range 6, a
    // disc of radius 96 starting at its back edge) reaches no further than
    // x 230 and y 336, so the top right of the view is one covering colour,
    // while the disc shows the sky, the floor and the characters.
    auto at = [&](int x, int y) { return pixels[size_t(y) * kWidth + size_t(x)]; };
    std::set<uint32_t> covered, seen;
    for (int y = 30; y < 320; y += 7)  // below the status bar
        for (int x = 250; x < 640; x += 7) covered.insert(at(x, y));
    for (int y = 360; y < 470; y += 3)
        for (int x = 40; x < 150; x += 3) seen.insert(at(x, y));
    EXPECT_EQ(covered.size(), 1u);
    EXPECT_GT(seen.size(), 2u);
    EXPECT_NE(at(128, 400), *covered.begin());  // the sky inside the disc
}

}  // namespace
