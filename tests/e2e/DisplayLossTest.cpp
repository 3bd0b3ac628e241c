#include <gtest/gtest.h>

#include <filesystem>

#include "WindowTestFixture.h"

namespace fs = std::filesystem;

namespace {

// Once the X server has gone the player ends by itself, in order: status 1,
// the report line, and nothing from the sanitizers or Xlib's own exit.
void ExpectOrderlyEnd(cChildProcess& player, const sPlayerRun& run, int timeoutMs) {
    EXPECT_EQ(player.Wait(timeoutMs), 1) << run.Output();
    EXPECT_NE(run.Report().find("\ndisplay connection lost\n"), std::string::npos) << run.Report();
    const std::string output = run.Output();
    for (const char* fault : {"Sanitizer", "runtime error", "X Error", "X IO error", "XIO:"})
        EXPECT_EQ(output.find(fault), std::string::npos) << output;
}

}  // namespace

TEST_F(WindowTest, LosingTheDisplayWhilePlayingEndsThePlayerWithStatusOne) {
    fs::copy(fs::path(run.project) / "default", fs::path(run.project) / "data", fs::copy_options::recursive);
    cChildProcess player;
    ASSERT_TRUE(run.Start(player, {"--window"}, x.Display()));
    ASSERT_FALSE(WaitForGameWindow(player).empty()) << run.Output();

    x.End();
    ExpectOrderlyEnd(player, run, 2000);
    EXPECT_FALSE(fs::exists(fs::path(run.project) / "user_data" / "Window.dat"));  // nothing saved on the way out
}

TEST_F(WindowTest, LosingTheDisplayUnderAMessageBoxEndsThePlayerToo) {
    cChildProcess player;  // no data/ yet: the first start asks before it copies default/
    ASSERT_TRUE(run.Start(player, {"--window"}, x.Display()));
    ASSERT_FALSE(x.WaitForTitledWindow("デフォルトデータ作成の確認", 30000).empty()) << run.Output();

    // The box fails, its answer is taken as Yes, and the start goes on until
    // it meets the lost connection itself: copying default/ takes its time.
    x.End();
    ExpectOrderlyEnd(player, run, 30000);
}
