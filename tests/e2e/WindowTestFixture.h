#pragma once
// The fixture of window tests: a private Xvfb display, a demo project, and
// the moves a player makes on the game's real window.
#include <gtest/gtest.h>

#include <string>

#include "PlayerRun.h"
#include "XServer.h"

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!x.Start()) GTEST_SKIP() << "Xvfb is not available";
        ASSERT_TRUE(run.MakeDemoProject());
    }

    // The player's own visible window, once it is shown and has the focus.
    std::string WaitForGameWindow(cChildProcess& player) {
        std::string window = x.WaitForWindow("--onlyvisible --pid " + std::to_string(player.Pid()), 30000);
        if (!window.empty()) x.WaitForFocus(window, 10000);
        return window;
    }
    // Focuses a window and presses a key on the real (XTEST) keyboard.
    void Press(const std::string& window, const std::string& key) {
        x.XdoTool("windowfocus --sync " + window);
        x.XdoTool("key " + key);
    }
    // Answers a message box found by its caption.
    void Answer(const std::string& caption, const std::string& key) {
        std::string box = x.WaitForTitledWindow(caption, 30000);
        ASSERT_FALSE(box.empty()) << "no box " << caption;
        Press(box, key);
    }

    cXServer x;
    sPlayerRun run;
};
