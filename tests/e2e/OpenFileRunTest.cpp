#include <gtest/gtest.h>

#include <filesystem>

#include "PlayerRun.h"

namespace fs = std::filesystem;

// A file manager starts the player in the home folder with the path of the
// file that was opened and no --project: the project is the one above the file.
TEST(OpenFileRun, AStageOpenedFromElsewherePlaysInItsProject) {
    sPlayerRun run;
    ASSERT_TRUE(run.MakeDemoProject());
    const fs::path home = run.folder.Path() / "home";
    fs::create_directories(home);
    fs::current_path(home);  // the player inherits it; the folder object restores the old one

    const fs::path project(run.project);
    const fs::path hashLog = run.folder.Path() / "play.hash";
    // Freshly unpacked the stages exist under default/ only; after the first
    // start, under data/ as well.
    for (const char* stage : {"default/stg4/c01-1.stg4_000", "data/stg4/c01-1.stg4_000"}) {
        SCOPED_TRACE(stage);
        const fs::path file = project / stage;
        ASSERT_TRUE(fs::is_regular_file(file));
        fs::remove(hashLog);
        cChildProcess player;
        ASSERT_TRUE(player.Start({T4_PLAYER_PATH, "--headless", "--frames", "200", "--hash-log", hashLog.string(),
                                  file.string()},
                                 run.Environment(), run.output));
        ASSERT_EQ(player.Wait(120000), 0) << run.Output();

        const std::string report = run.Report();
        EXPECT_NE(report.find("\nProject folder : " + run.project + " (the project of " + file.string() + ")\n"),
                  std::string::npos)
            << report;
        EXPECT_EQ(report.find("読み込みに失敗"), std::string::npos) << report;
        // The stage was found and played past its fade-in.
        EXPECT_GT(ReadTestFile(hashLog).size(), 0u) << run.Output();
        EXPECT_FALSE(fs::exists(home / "Report_Game.txt"));
    }
}
