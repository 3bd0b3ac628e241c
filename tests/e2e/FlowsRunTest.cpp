// The demo's flows stage played headless. It runs three sub-steps a frame,
// and one thing in it draws random numbers: the lookout's "常時" flow, whose
// condition compares its HP with a random number it never equals. Its
// trigger is tried once a frame, so the generator moves exactly one step a
// frame, before-start flows included, which draw nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerRun.h"

namespace {

constexpr const char* kFlowStage = "data/stg4/c04-1.stg4";
// With no dialog to ask, F1 saves under the name the dialog would propose.
constexpr const char* kSavedReplay = "user_data/rpl4/c04-1_00.rpl4_698";
constexpr uint32_t kSeed = 7;

uint32_t NextRandomState(uint32_t state) { return state * 214013u + 2531011u; }

class FlowsRun : public ::testing::Test {
protected:
    sPlayerRun run;

    void SetUp() override { ASSERT_TRUE(run.MakeDemoProject()); }

    std::string FolderFile(const std::string& name) const { return (run.folder.Path() / name).string(); }

    // The lines of a log the runs wrote into the test's folder.
    std::vector<std::string> LogLines(const std::string& name) const {
        std::vector<std::string> lines;
        std::istringstream text(ReadTestFile(FolderFile(name)));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }

    // A headless run of c04-1 (or of a replay file) for the frames given,
    // writing <tag>.hash and <tag>.state; keys, when given, its --input
    // script. The stage runs on the fixed seed, a replay on its own.
    void Play(const std::string& file, int frames, const std::string& tag, const std::string& keys = "") {
        std::vector<std::string> arguments = {"--frames",    std::to_string(frames), "--hash-log",
                                              FolderFile(tag + ".hash"), "--state-log", FolderFile(tag + ".state")};
        if (file == kFlowStage) arguments.insert(arguments.end(), {"--seed", std::to_string(kSeed)});
        if (!keys.empty()) {
            const std::string script = FolderFile(tag + ".keys");
            std::ofstream(script) << keys;
            arguments.insert(arguments.end(), {"--input", script});
        }
        arguments.push_back(file);
        ASSERT_EQ(run.RunHeadless(arguments), 0) << file << "\n" << run.Output() << run.Report();
    }
};

TEST_F(FlowsRun, TheGeneratorMovesOneStepAFrameOfPlayAndARerunLogsTheSame) {
    Play(kFlowStage, 300, "first");
    const std::vector<std::string> states = LogLines("first.state");
    // The fade-in and the banner take some 90 of the 300 frames; every
    // line is a frame of play, numbered from 1.
    ASSERT_GT(states.size(), 150u) << run.Output();
    uint32_t expected = kSeed;
    for (size_t i = 0; i < states.size(); ++i) {
        const nlohmann::json state = nlohmann::json::parse(states[i]);
        ASSERT_EQ(state["frame"].get<size_t>(), i + 1) << states[i];
        expected = NextRandomState(expected);
        ASSERT_EQ(state["rng"].get<uint32_t>(), expected) << states[i];
    }

    Play(kFlowStage, 300, "second");
    EXPECT_EQ(LogLines("second.state"), states);
    EXPECT_EQ(LogLines("second.hash"), LogLines("first.hash"));
}

// Play begins some 107 frames into the run. The keys tap Z (the hero's
// jump, on the edge), hold right (its walk, while held), enter down,
// right, X (its dash, three steps in a window of 10 frames) and, after the
// sparring post fell and dropped its crystal, tap C (the jump the crystal
// added). F1 late in the run saves the recording.
TEST_F(FlowsRun, ARecordingOfTheKeyFlowsReplaysTheSameHashes) {
    constexpr int kFrames = 460, kSaveFrame = 400;
    Play(kFlowStage, kFrames, "live",
         "140 z down\n143 z up\n160 right down\n190 right up\n210 down down\n214 down up\n214 right down\n"
         "218 x down\n220 x up\n222 right up\n250 c down\n256 c up\n" +
             std::to_string(kSaveFrame) + " f1 down\n" + std::to_string(kSaveFrame + 1) + " f1 up\n");
    ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(run.project) / kSavedReplay)) << run.Output();
    // The save takes the frame it happens in; the recording holds the
    // frames of play before it.
    std::vector<std::string> recorded = LogLines("live.hash");
    const size_t afterSave = kFrames - kSaveFrame - 1;
    ASSERT_GT(recorded.size(), afterSave + 200);
    recorded.resize(recorded.size() - afterSave);

    // The replay shows its own banner first, and 460 frames end before it
    // starts over.
    Play(kSavedReplay, kFrames, "replay");
    EXPECT_EQ(LogLines("replay.hash"), recorded) << run.Output();
}

}  // namespace
