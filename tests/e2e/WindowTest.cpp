#include <gtest/gtest.h>

#include <filesystem>

#include "WindowTestFixture.h"

namespace fs = std::filesystem;

TEST_F(WindowTest, FirstStartAsksForDataOpensTheWindowAndEscapeCloses) {
    cChildProcess player;
    ASSERT_TRUE(run.Start(player, {}, x.Display()));
    Answer("デフォルトデータ作成の確認", "Return");
    std::string window = WaitForGameWindow(player);
    ASSERT_FALSE(window.empty()) << run.Output();
    EXPECT_TRUE(fs::is_directory(fs::path(run.project) / "data"));
    EXPECT_TRUE(player.Running());

    Press(window, "Escape");
    EXPECT_EQ(player.Wait(30000), 0) << run.Output();
}

TEST_F(WindowTest, SecondStartAsksAndEndsTheFirstOnlyOnYes) {
    fs::copy(fs::path(run.project) / "default", fs::path(run.project) / "data", fs::copy_options::recursive);
    cChildProcess first;
    ASSERT_TRUE(run.Start(first, {}, x.Display(), run.output + ".first"));
    ASSERT_FALSE(WaitForGameWindow(first).empty()) << ReadTestFile(run.output + ".first") << run.Report();

    cChildProcess second;  // answered No: it ends, the first goes on
    ASSERT_TRUE(run.Start(second, {}, x.Display(), run.output + ".second"));
    Answer("二重起動", "Escape");
    EXPECT_EQ(second.Wait(30000), 0);
    EXPECT_TRUE(first.Running());

    cChildProcess third;  // answered Yes: the first is ended and the third starts
    ASSERT_TRUE(run.Start(third, {}, x.Display(), run.output + ".third"));
    Answer("二重起動", "Return");
    // Asked to end, the first copy gets half a second before it is killed;
    // either way it has to be gone.
    EXPECT_TRUE(first.Wait(30000).has_value());
    std::string window = WaitForGameWindow(third);
    ASSERT_FALSE(window.empty());
    Press(window, "Escape");
    EXPECT_EQ(third.Wait(30000), 0);
}

TEST_F(WindowTest, AnInactiveWindowRunsNoFrames) {
    fs::copy(fs::path(run.project) / "default", fs::path(run.project) / "data", fs::copy_options::recursive);
    cChildProcess player;
    // 90 frames take 1.5 s while the window is active.
    ASSERT_TRUE(run.Start(player, {"--frames", "90"}, x.Display()));
    std::string window = WaitForGameWindow(player);
    ASSERT_FALSE(window.empty());

    cChildProcess thief;  // another application takes the focus
    ASSERT_TRUE(thief.Start({T4_FOCUS_THIEF_PATH}, {{"DISPLAY", x.Display()}}));
    std::string thiefWindow = x.WaitForTitledWindow("focus thief", 30000);
    ASSERT_FALSE(thiefWindow.empty());
    x.XdoTool("windowfocus --sync " + thiefWindow);
    ASSERT_TRUE(x.WaitForFocus(thiefWindow, 10000));

    EXPECT_FALSE(player.Wait(4000).has_value()) << "frames ran while the window was inactive";

    x.XdoTool("windowfocus --sync " + window);  // active again: the frames run out
    EXPECT_EQ(player.Wait(30000), 0) << run.Output();
}
