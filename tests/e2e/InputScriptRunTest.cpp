#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PlayerRun.h"

namespace fs = std::filesystem;

namespace {

std::string WriteScript(const sPlayerRun& run, const std::string& text) {
    const std::string path = (run.folder.Path() / "keys.txt").string();
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(InputScriptRun, ScriptedEscapeClosesTheGameLikeTheRealKey) {
    sPlayerRun run;
    ASSERT_TRUE(run.MakeDemoProject());
    const std::string script = WriteScript(run, "# hold right, then leave\n5 right down\n30 escape down\n");
    const std::string log = (run.folder.Path() / "input-log.txt").string();
    // No frame limit: only the Escape ends this run.
    EXPECT_EQ(run.RunHeadless({"--input", script, "--input-log", log}, 120000), 0) << run.Output();

    // One line per frame from 0; right is held from frame 5 on until the
    // close that the Escape asked for takes effect.
    std::istringstream lines(ReadTestFile(log));
    long long frame = 0, expectedFrame = 0;
    int dirBits = 0, buttons = 0;
    while (lines >> frame >> dirBits >> buttons) {
        ASSERT_EQ(frame, expectedFrame);
        EXPECT_EQ(dirBits, frame >= 5 ? 2 : 0) << frame;
        EXPECT_EQ(buttons, 0);
        ++expectedFrame;
    }
    EXPECT_GE(expectedFrame, 31);
}

TEST(InputScriptRun, ABadScriptLineIsRefusedWithStatusTwo) {
    sPlayerRun run;
    fs::create_directories(run.project);
    const std::string script = WriteScript(run, "0 z down\n12 banana up\n");
    EXPECT_EQ(run.RunHeadless({"--input", script, "--frames", "10"}), 2);
    EXPECT_EQ(run.Output(), "t4player: " + script + ":2: unknown key: banana\n");
    EXPECT_FALSE(fs::exists(fs::path(run.project) / "Report_Game.txt"));  // refused before the start
}
