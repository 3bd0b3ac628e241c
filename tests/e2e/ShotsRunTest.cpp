// The demo's shots stage played headless: the turret's first ring of shots
// leaves on frame 1, and the hero drops onto a coin that goes while the
// items that stay (or are scenery) remain.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerRun.h"

namespace {

using nlohmann::json;

std::vector<json> StateLines(const std::string& stateLog) {
    std::vector<json> lines;
    std::istringstream in(stateLog);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

TEST(ShotsRun, TheFirstRingLeavesOnFrameOneAndTheHeroTakesTheCoinItFallsOn) {
    sPlayerRun run;
    ASSERT_TRUE(run.MakeDemoProject());
    const std::string states = (run.folder.Path() / "states.txt").string();
    const std::string hashes = (run.folder.Path() / "hashes.txt").string();
    const std::vector<std::string> args = {"--frames", "120", "--seed", "7", "--state-log", states, "--hash-log",
                                           hashes, "data/stg4/c10-1.stg4"};
    ASSERT_EQ(run.RunHeadless(args), 0) << run.Output() << run.Report();
    const std::vector<json> lines = StateLines(ReadTestFile(states));
    ASSERT_GE(lines.size(), 10u);

    // Frame 1: eight shots, 45 degrees apart, at two dots a frame (beside
    // them the guard's sword strike, which does not move).
    const json& first = lines[0];
    ASSERT_EQ(first["frame"], 1);
    std::vector<json> moving;
    for (const json& shot : first["shots"])
        if (shot["vx"].get<double>() != 0 || shot["vy"].get<double>() != 0) moving.push_back(shot);
    ASSERT_EQ(moving.size(), 8u);
    const double pi = std::acos(-1.0);
    for (size_t k = 0; k < 8; ++k) {
        const double angle = 45.0 * double(k) * pi / 180.0;
        EXPECT_NEAR(moving[k]["vx"].get<double>(), -2 * std::cos(angle), 1e-9) << k;
        EXPECT_NEAR(moving[k]["vy"].get<double>(), -2 * std::sin(angle), 1e-9) << k;
    }

    // The coin (item 1) is there until the hero lands on it; the heart and
    // the gem stay.
    for (const json& line : lines) {
        std::set<int> items;
        for (const json& item : line["items"]) items.insert(item["id"].get<int>());
        const int frame = line["frame"];
        EXPECT_EQ(items.count(1), frame <= 6 ? 1u : 0u) << "frame " << frame;
        EXPECT_EQ(items.count(2), 1u) << "frame " << frame;
        EXPECT_EQ(items.count(3), 1u) << "frame " << frame;
    }

    const std::string again = (run.folder.Path() / "hashes2.txt").string();
    ASSERT_EQ(run.RunHeadless({"--frames", "120", "--seed", "7", "--hash-log", again, "data/stg4/c10-1.stg4"}), 0)
        << run.Output();
    EXPECT_FALSE(ReadTestFile(hashes).empty());
    EXPECT_EQ(ReadTestFile(hashes), ReadTestFile(again));
}

}  // namespace
