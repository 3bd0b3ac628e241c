#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerRun.h"

namespace {

constexpr const char* kFirstStage = "data/stg4/c01-1.stg4";
constexpr const char* kScrollingStage = "data/stg4/c02-1.stg4";
// With no dialog to ask, F1 saves under the name the dialog would propose.
constexpr const char* kSavedReplay = "user_data/rpl4/c01-1_00.rpl4_698";

std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(ReadTestFile(path));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The stage frame counter of each hash-log line; a line of any other form fails the test.
std::vector<long long> HashFrames(const std::vector<std::string>& lines) {
    static const std::regex form("(\\d+) [0-9a-f]{16}");
    std::vector<long long> frames;
    for (const std::string& line : lines) {
        std::smatch match;
        EXPECT_TRUE(std::regex_match(line, match, form)) << line;
        frames.push_back(match.empty() ? -1 : std::stoll(match[1]));
    }
    return frames;
}

// A number member of a state-log line ("time", "frame"), or "camera.x".
double StateValue(const std::string& line, const std::string& key) {
    static const std::regex camera("\"camera\":\\[([-0-9.e+]+),");
    std::smatch match;
    const bool found = key == "camera.x" ? std::regex_search(line, match, camera)
                                         : std::regex_search(line, match, std::regex("\"" + key + "\":(-?\\d+)"));
    EXPECT_TRUE(found) << key << " in " << line;
    return found ? std::stod(match[1]) : 0;
}

std::vector<std::string> Head(const std::vector<std::string>& lines, size_t count) {
    return {lines.begin(), lines.begin() + std::min(count, lines.size())};
}

// The camera's x on every line of play of c02-1: from the left limit (320)
// one dot a frame until the view's right edge meets the right limit, block
// 50 (320 dots of margin + 51 blocks of 32 = 1312 + 640), then still.
void ExpectAutoScroll(const std::vector<std::string>& states, double tolerance) {
    ASSERT_FALSE(states.empty());
    for (const std::string& line : states) {
        const double expected = std::min(320 + StateValue(line, "frame"), 1312.0);
        ASSERT_NEAR(StateValue(line, "camera.x"), expected, tolerance) << line;
    }
    EXPECT_EQ(StateValue(states.back(), "camera.x"), 1312);
}

class StageRun : public ::testing::Test {
protected:
    sPlayerRun run;

    void SetUp() override { ASSERT_TRUE(run.MakeDemoProject()); }

    std::string FolderFile(const std::string& name) const { return (run.folder.Path() / name).string(); }
    std::string HashLog(const std::string& tag) const { return FolderFile(tag + ".hash"); }
    std::string StateLog(const std::string& tag) const { return FolderFile(tag + ".state"); }

    // A headless run of a stage or replay file (named as in the project) for
    // the given frames that writes the hash log <tag>.hash and, when asked,
    // the state log <tag>.state; keys, when given, are its --input script.
    // Returns the hash log's lines.
    std::vector<std::string> Play(const std::string& file, int frames, const std::string& tag,
                                  std::vector<std::string> options = {}, const std::string& keys = "",
                                  bool bStateLog = false) {
        std::vector<std::string> arguments = {"--frames", std::to_string(frames), "--hash-log", HashLog(tag)};
        if (bStateLog) arguments.insert(arguments.end(), {"--state-log", StateLog(tag)});
        if (!keys.empty()) {
            const std::string script = FolderFile(tag + ".keys");
            std::ofstream(script) << keys;
            arguments.insert(arguments.end(), {"--input", script});
        }
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(file);
        EXPECT_EQ(run.RunHeadless(arguments), 0) << file << "\n" << run.Output();
        return Lines(HashLog(tag));
    }

    // c02-1 for 1200 frames, past the scroll limit: its state log's lines.
    std::vector<std::string> ScrollingStageStates() {
        Play(kScrollingStage, 1200, "scroll", {"--seed", "7"}, "", true);
        return Lines(StateLog("scroll"));
    }

    // Plays c01-1 with right and Z held over a stretch of play and F1 pressed
    // once, late, which saves the recording. Returns the hash lines of the
    // frames of play before the save: what the recording holds.
    std::vector<std::string> RecordAndSave() {
        constexpr int kFrames = 460, kSaveFrame = 400;
        const auto live = Play(kFirstStage, kFrames, "live", {"--seed", "7"},
                               "150 right down\n170 z down\n190 z up\n250 right up\n300 z down\n305 z up\n" +
                                   std::to_string(kSaveFrame) + " f1 down\n" + std::to_string(kSaveFrame + 1) +
                                   " f1 up\n");
        // The save takes the frame it happens in; play goes on after it
        // without a gap in the stage frames.
        const auto frames = HashFrames(live);
        for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], static_cast<long long>(i) + 1);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(run.project) / kSavedReplay))
            << run.Output();
        const size_t afterSave = kFrames - kSaveFrame - 1;
        EXPECT_GT(live.size(), afterSave + 150);  // the keys' stretch was played and recorded
        return Head(live, live.size() - std::min(afterSave, live.size()));
    }
};

}  // namespace

TEST_F(StageRun, TheSameSeedPlaysTheSameFramesFromTheHerosStart) {
    const auto first = Play(kFirstStage, 600, "first", {"--seed", "7"}, "", true);
    const auto second = Play(kFirstStage, 600, "second", {"--seed", "7"}, "", true);

    // The fade-in and the banner take some 90 of the 600 frames.
    ASSERT_GT(first.size(), 300u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Lines(StateLog("first")), Lines(StateLog("second")));
    const auto frames = HashFrames(first);
    for (size_t i = 0; i < frames.size(); ++i) ASSERT_EQ(frames[i], static_cast<long long>(i) + 1);

    const auto states = Lines(StateLog("first"));
    ASSERT_EQ(states.size(), first.size());
    // The hero (a player's character, listed first) starts on block (2, 12)
    // of the 20 x 15 stage, which fits the screen, and falls onto the floor
    // of row 14 (its feet on dot 767 of the map).
    std::smatch hero;
    ASSERT_TRUE(std::regex_search(states[0], hero, std::regex("\"chars\":\\[\\{\"id\":0,\"x\":392,\"y\":([0-9.]+),[^}]*\"player\":1")))
        << states[0];
    EXPECT_GT(std::stod(hero[1]), 712) << states[0];
    std::smatch rest;
    ASSERT_TRUE(std::regex_search(states.back(), rest, std::regex("\"id\":0,\"x\":392,\"y\":([0-9.]+),")));
    // Standing, it sinks by gravity until its feet reach the floor's row and
    // is put back on top: 744 <= y < 745.
    EXPECT_GE(std::stod(rest[1]), 744) << states.back();
    EXPECT_LT(std::stod(rest[1]), 745) << states.back();
    EXPECT_NE(states[0].find("\"camera\":[320,320]"), std::string::npos) << states[0];
}

TEST_F(StageRun, TheScrollingStageMovesItsCameraToItsLimitAndCountsItsTimeDown) {
    const auto states = ScrollingStageStates();
    ASSERT_GT(states.size(), 1000u) << run.Output();

    EXPECT_EQ(StateValue(states[0], "time"), 90);
    EXPECT_EQ(StateValue(states[60], "frame"), StateValue(states[0], "frame") + 60);
    EXPECT_EQ(StateValue(states[60], "time"), 89);
    // A second is 60 frames: the time drops by one every 60 frames of play.
    std::vector<double> changes;
    for (size_t i = 1; i < states.size(); ++i) {
        const double drop = StateValue(states[i - 1], "time") - StateValue(states[i], "time");
        ASSERT_TRUE(drop == 0 || drop == 1) << states[i];
        if (drop == 1) changes.push_back(StateValue(states[i], "frame"));
    }
    ASSERT_GE(changes.size(), 10u);
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], 60);

    // Ten sub-steps of a tenth of a dot each add up with the rounding of
    // doubles: near 1 dot a frame, not exactly.
    ExpectAutoScroll(states, 1e-6);
}

TEST_F(StageRun, ARecordingSavedWithF1ReplaysTheFramesItHolds) {
    const auto recorded = RecordAndSave();
    ASSERT_FALSE(recorded.empty());
    // Without --seed: the replay plays on the seed it recorded. Its own
    // banner comes first, and 460 frames end before the replay starts over.
    const auto replayed = Play(kSavedReplay, 460, "replay");
    EXPECT_EQ(replayed, recorded) << run.Output();
}

TEST_F(StageRun, AReplayStartsOverWhenItsRecordingEnds) {
    const auto recorded = RecordAndSave();
    ASSERT_FALSE(recorded.empty());
    const auto replayed = Play(kSavedReplay, 960, "replay");
    // Two full passes and the start of a third, each from stage frame 1.
    ASSERT_GT(replayed.size(), 2 * recorded.size()) << run.Output();
    for (size_t i = 0; i < replayed.size(); ++i)
        ASSERT_EQ(replayed[i], recorded[i % recorded.size()]) << "line " << i + 1;
}

TEST_F(StageRun, SpaceDuringPlayPausesTheStageAndNoFrameOfPlayFollows) {
    const auto played = Play(kFirstStage, 600, "played", {"--seed", "7"});
    const auto paused = Play(kFirstStage, 600, "paused", {"--seed", "7"}, "300 space down\n301 space up\n");
    // The pause took frame 300 and the 299 after it: the log holds the frames
    // of play before it, as they were without the pause.
    ASSERT_GT(played.size(), 300u);
    EXPECT_EQ(paused, Head(played, played.size() - 300));
}
