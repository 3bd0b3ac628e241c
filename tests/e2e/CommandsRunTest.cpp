// The demo's commands stage played headless, one sub-step a frame. The
// hero stands at its start, a few steps short of the first coin, and the
// enemies wait on the second screen, so only the keys change the score and
// the hero's HP: Z runs two lines of code, "sys.score = sys.score + 10" and
// "my.hp = my.hp - 7", and X the stage clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerRun.h"

namespace {

using nlohmann::json;

constexpr const char* kCommandStage = "data/stg4/c06-1.stg4";
// The run's frame (counted from 0, as the input script counts) that is
// the first frame of play, after the fade-in. A key pressed n frames
// later reaches frame of play n + 1.
constexpr int kPlayStart = 90;
// Z is pressed three times and held for three frames each, then X; in
// frames after the first frame of play.
constexpr int kZPresses[] = {20, 40, 60};
constexpr int kZHeld = 3;
constexpr int kXPress = 80;
constexpr int kFrames = kPlayStart + kXPress + 60;

std::string KeyScript() {
    std::string keys;
    for (int at : kZPresses)
        keys += std::to_string(kPlayStart + at) + " z down\n" + std::to_string(kPlayStart + at + kZHeld) + " z up\n";
    return keys + std::to_string(kPlayStart + kXPress) + " x down\n" + std::to_string(kPlayStart + kXPress + kZHeld) +
           " x up\n";
}

class CommandsRun : public ::testing::Test {
protected:
    sPlayerRun run;

    void SetUp() override { ASSERT_TRUE(run.MakeDemoProject()); }

    std::string FolderFile(const std::string& name) const { return (run.folder.Path() / name).string(); }

    // A headless run of c06-1 on seed 7 with the key script, writing
    // <tag>.hash and <tag>.state.
    void Play(const std::string& tag) {
        const std::string script = FolderFile(tag + ".keys");
        std::ofstream(script) << KeyScript();
        ASSERT_EQ(run.RunHeadless({"--frames", std::to_string(kFrames), "--seed", "7", "--input", script,
                                   "--hash-log", FolderFile(tag + ".hash"), "--state-log",
                                   FolderFile(tag + ".state"), kCommandStage}),
                  0)
            << run.Output() << run.Report();
    }

    // The state log of a run, a line a frame of play (frame n at [n - 1]).
    std::vector<json> States(const std::string& tag) const {
        std::vector<json> lines;
        std::istringstream text(ReadTestFile(FolderFile(tag + ".state")));
        for (std::string line; std::getline(text, line);) lines.push_back(json::parse(line));
        return lines;
    }
};

// Each press of Z starts the hero's key flow once, on its edge, and both
// lines run in the frame the press arrives (the first does not wait for
// the second); holding Z runs nothing more. X clears the stage in its
// frame, which is the last frame of play.
TEST_F(CommandsRun, EachZRunsTheHerosCodeOnceAndXClearsTheStageInItsFrame) {
    Play("keys");
    const std::vector<json> states = States("keys");
    ASSERT_EQ(states.size(), size_t(kXPress + 1)) << run.Output();
    for (size_t i = 0; i < states.size(); ++i) {
        const json& state = states[i];
        const auto presses = std::count_if(std::begin(kZPresses), std::end(kZPresses),
                                           [i](int at) { return size_t(at) <= i; });
        ASSERT_EQ(state["frame"].get<size_t>(), i + 1);
        EXPECT_EQ(state["score"].get<int>(), 10 * presses) << "frame " << i + 1;
        EXPECT_EQ(state["chars"][0]["hp"].get<int>(), 100 - 7 * presses) << "frame " << i + 1;
        EXPECT_EQ(state["result"].get<int>(), i == size_t(kXPress) ? 1 : 0) << "frame " << i + 1;
    }
}

TEST_F(CommandsRun, TwoRunsWithTheSameKeysLogTheSameHashes) {
    Play("first");
    Play("second");
    const std::string hashes = ReadTestFile(FolderFile("first.hash"));
    EXPECT_EQ(std::count(hashes.begin(), hashes.end(), '\n'), kXPress + 1) << run.Output();
    EXPECT_EQ(ReadTestFile(FolderFile("second.hash")), hashes);
}

}  // namespace
