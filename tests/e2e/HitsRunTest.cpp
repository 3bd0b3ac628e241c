// The demo's hits stage played headless: the hero starts on a bramble that
// stings every 30 frames, dies and starts again. A stage named on the
// command line is a test play, whose lives never run out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerRun.h"

namespace {

using nlohmann::json;

struct sHeroLine {
    int frame, hp, lives;
    bool dead;
};

std::vector<sHeroLine> HeroLines(const std::string& stateLog) {
    std::vector<sHeroLine> lines;
    std::istringstream in(stateLog);
    for (std::string line; std::getline(in, line);) {
        const json state = json::parse(line);
        const json& hero = state["chars"][0];
        lines.push_back({state["frame"], hero["hp"], state["lives"], hero["dead"]});
    }
    return lines;
}

TEST(HitsRun, TheBrambleStingsEveryThirtyFramesAndTheTestPlayStartsAgain) {
    sPlayerRun run;
    ASSERT_TRUE(run.MakeDemoProject());
    const std::string states = (run.folder.Path() / "states.txt").string();
    const std::string hashes = (run.folder.Path() / "hashes.txt").string();
    ASSERT_EQ(run.RunHeadless({"--frames", "900", "--seed", "7", "--state-log", states, "--hash-log", hashes,
                               "data/stg4/c09-1.stg4"}),
              0)
        << run.Output() << run.Report();

    // Split the log into attempts: each starts again at frame 1.
    std::vector<std::vector<sHeroLine>> attempts;
    for (const sHeroLine& line : HeroLines(ReadTestFile(states))) {
        if (line.frame == 1) attempts.emplace_back();
        ASSERT_FALSE(attempts.empty());
        attempts.back().push_back(line);
    }
    // Each attempt: 70, 40, 10 HP, dead on frame 91; the frame after it
    // plays out the death and starts the next attempt.
    ASSERT_GE(attempts.size(), 3u);
    attempts.pop_back();  // cut off by the end of the run
    for (size_t a = 0; a < attempts.size(); ++a) {
        const auto& attempt = attempts[a];
        ASSERT_EQ(attempt.size(), 92u) << "attempt " << a;
        for (const sHeroLine& line : attempt) {
            const int expected = line.frame <= 30 ? 70 : line.frame <= 60 ? 40 : line.frame <= 90 ? 10 : 0;
            EXPECT_EQ(line.hp, expected) << "attempt " << a << " frame " << line.frame;
            EXPECT_EQ(line.dead, line.frame >= 91) << "attempt " << a << " frame " << line.frame;
            EXPECT_EQ(line.lives, 999999) << "attempt " << a << " frame " << line.frame;
        }
    }

    // The same run again logs the same hashes.
    const std::string again = (run.folder.Path() / "hashes2.txt").string();
    ASSERT_EQ(run.RunHeadless({"--frames", "900", "--seed", "7", "--hash-log", again, "data/stg4/c09-1.stg4"}), 0)
        << run.Output();
    EXPECT_FALSE(ReadTestFile(hashes).empty());
    EXPECT_EQ(ReadTestFile(hashes), ReadTestFile(again));
}

}  // namespace
