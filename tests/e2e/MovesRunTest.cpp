// The demo's movement stage played headless. It runs one sub-step a frame,
// so a command's tenth of a second is six frames and its speeds are dots a
// frame. Its state log lists the hero first and then the computer
// characters in the order they were placed: the caterpillar that keeps up
// with the view, the hopper, the circling bird, ...
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerRun.h"

namespace {

using nlohmann::json;

constexpr const char* kMoveStage = "data/stg4/c05-1.stg4";
// The run's frame (counted from 0, as the input script counts) that is
// the first frame of play, after the fade-in.
constexpr int kPlayStart = 90;
constexpr size_t kHero = 0, kCircler = 3;  // places in the state log's character list

class MovesRun : public ::testing::Test {
protected:
    sPlayerRun run;

    void SetUp() override { ASSERT_TRUE(run.MakeDemoProject()); }

    std::string FolderFile(const std::string& name) const { return (run.folder.Path() / name).string(); }

    // A headless run of c05-1 on seed 7 for the frames given, writing
    // <tag>.hash and <tag>.state; keys, when given, its --input script.
    void Play(int frames, const std::string& tag, const std::string& keys = "") {
        std::vector<std::string> arguments = {"--frames", std::to_string(frames), "--seed", "7",
                                              "--hash-log", FolderFile(tag + ".hash"),
                                              "--state-log", FolderFile(tag + ".state")};
        if (!keys.empty()) {
            const std::string script = FolderFile(tag + ".keys");
            std::ofstream(script) << keys;
            arguments.insert(arguments.end(), {"--input", script});
        }
        arguments.push_back(kMoveStage);
        ASSERT_EQ(run.RunHeadless(arguments), 0) << run.Output() << run.Report();
    }

    // The state log of a run, a line a frame of play (frame n at [n - 1]).
    std::vector<json> States(const std::string& tag) const {
        std::vector<json> lines;
        std::istringstream text(ReadTestFile(FolderFile(tag + ".state")));
        for (std::string line; std::getline(text, line);) lines.push_back(json::parse(line));
        return lines;
    }
};

double X(const json& state, size_t chara) { return state["chars"][chara]["x"].get<double>(); }
double Y(const json& state, size_t chara) { return state["chars"][chara]["y"].get<double>(); }

// Right is held through play frames 11 to 40 and Z tapped later; every
// mover takes part (the follower and the charger aim at the hero's path).
TEST_F(MovesRun, TwoRunsWithTheSameKeysLogTheSameHashesAndStates) {
    const std::string keys = std::to_string(kPlayStart + 10) + " right down\n" + std::to_string(kPlayStart + 40) +
                             " right up\n" + std::to_string(kPlayStart + 60) + " z down\n" +
                             std::to_string(kPlayStart + 70) + " z up\n";
    Play(kPlayStart + 400, "first", keys);
    Play(kPlayStart + 400, "second", keys);
    const std::string hashes = ReadTestFile(FolderFile("first.hash"));
    EXPECT_GT(std::count(hashes.begin(), hashes.end(), '\n'), 350) << run.Output();
    EXPECT_EQ(ReadTestFile(FolderFile("second.hash")), hashes);
    EXPECT_EQ(ReadTestFile(FolderFile("second.state")), ReadTestFile(FolderFile("first.state")));
}

// The hero's walk is "直線移動" "入力方向" in acceleration mode: speed 60 (6
// dots a frame) spread over 60 frames adds 0.1 dot a frame to its inertia
// each frame right is held, up to speed2, 3 dots a frame; while it pushes,
// friction leaves the inertia alone. Held for 30 frames from rest, the hero
// so moves 0.1, 0.2, ... 3.0 dots in those frames; let go, friction (its
// stop ease 10: 0.1 dot a frame) takes 0.1 a frame off again until it
// stands, 90 dots further right.
TEST_F(MovesRun, HeldRightSpeedsTheHeroUpAFrameAtATimeAndFrictionStopsIt) {
    constexpr int kPress = 10, kHeld = 30;
    Play(kPlayStart + 100, "walk",
         std::to_string(kPlayStart + kPress) + " right down\n" + std::to_string(kPlayStart + kPress + kHeld) +
             " right up\n");
    const std::vector<json> states = States("walk");
    ASSERT_GE(states.size(), size_t(kPress + 2 * kHeld + 5)) << run.Output();
    // Play frame n is states[n - 1]; the press comes with frame kPress + 1.
    const double start = X(states[kPress - 1], kHero);
    EXPECT_EQ(X(states[0], kHero), start);
    for (int n = 1; n <= 2 * kHeld + 5; ++n) {
        const double step = X(states[size_t(kPress + n - 1)], kHero) - X(states[size_t(kPress + n - 2)], kHero);
        const int tenths = n <= kHeld ? n : std::max(0, 2 * kHeld - n);
        EXPECT_NEAR(step, tenths * 0.1, 1e-9) << "frame " << kPress + n;
    }
    EXPECT_NEAR(X(states[size_t(kPress + 2 * kHeld + 4)], kHero) - start, 90, 1e-9);
}

// The bird flies "円移動" from 0 to 360 degrees in a command of a second,
// "時間を指定": 6 degrees a frame for 60 frames, a radius of 3 half blocks
// (48 dots), "左回り" (counter-clockwise on the screen, from the top of the
// circle), in a "常時" flow that starts again on the frame after it ends.
// Its velocity in frame k (from 0) of a circle is (-w r cos(k d), w r
// sin(k d)), d the 6 degrees and w the same in radians: the 60 steps add up
// to nothing, so it is where it started after every 60 frames. A quarter
// circle in it is left of and below that; after half a circle the cosines
// have added up to 1 and the sines to cot(d / 2), a little short of the
// diameter below.
TEST_F(MovesRun, TheCirclingBirdIsBackWhereItStartedEverySixtyFrames) {
    Play(kPlayStart + 250, "circle");
    const std::vector<json> states = States("circle");
    ASSERT_GE(states.size(), 240u) << run.Output();
    const double w = 6 * std::acos(-1.0) / 180, r = 48;
    const double x = X(states[59], kCircler), y = Y(states[59], kCircler);
    for (size_t circle = 0; circle < 4; ++circle) {
        const json& quarter = states[60 * circle + 14];
        const json& half = states[60 * circle + 29];
        const json& whole = states[60 * circle + 59];
        EXPECT_NEAR(X(whole, kCircler), x, 1e-9) << "circle " << circle;
        EXPECT_NEAR(Y(whole, kCircler), y, 1e-9) << "circle " << circle;
        EXPECT_LT(X(quarter, kCircler), x - 40) << "circle " << circle;
        EXPECT_GT(Y(quarter, kCircler), y + 40) << "circle " << circle;
        EXPECT_NEAR(X(half, kCircler), x - w * r, 1e-9) << "circle " << circle;
        EXPECT_NEAR(Y(half, kCircler), y + w * r / std::tan(w / 2), 1e-9) << "circle " << circle;
    }
}

}  // namespace
