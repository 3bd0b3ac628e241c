#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    // No frame limit: only the Escape ends this run.
    EXPECT_EQ(run.RunHeadless({"--input", script}, 120000), 0) << run.Output();
}

TEST(InputScriptRun, ABadScriptLineIsRefusedWithStatusTwo) {
    sPlayerRun run;
    fs::create_directories(run.project);
    const std::string script = WriteScript(run, "0 z down\n12 banana up\n");
    EXPECT_EQ(run.RunHeadless({"--input", script, "--frames", "10"}), 2);
    EXPECT_EQ(run.Output(), "t4player: " + script + ":2: unknown key: banana\n");
    EXPECT_FALSE(fs::exists(fs::path(run.project) / "Report_Game.txt"));  // refused before the start
}
