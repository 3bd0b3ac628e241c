#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "WindowTestFixture.h"

namespace fs = std::filesystem;

namespace {

// The input words of an --input-log, each run of equal frames as one entry.
std::vector<std::pair<int, int>> WordSequence(const std::string& logPath) {
    std::vector<std::pair<int, int>> words;
    std::istringstream lines(ReadTestFile(logPath));
    long long frame = 0;
    int dirBits = 0, buttons = 0;
    while (lines >> frame >> dirBits >> buttons) {
        if (words.empty() || words.back() != std::make_pair(dirBits, buttons)) words.emplace_back(dirBits, buttons);
    }
    return words;
}

std::string Show(const std::vector<std::pair<int, int>>& words) {
    std::string text;
    for (const auto& [dirBits, buttons] : words) text += std::to_string(dirBits) + "/" + std::to_string(buttons) + " ";
    return text;
}

struct sKeyStep {
    const char* szXKey;      // xdotool's name
    const char* szScriptKey; // the script's name
    bool bDown;
};

// Hold right, press Z during it, let go; hold left and press X during it, let go.
constexpr sKeyStep kSteps[] = {
    {"Right", "right", true}, {"z", "z", true},     {"z", "z", false},      {"Right", "right", false},
    {"Left", "left", true},   {"x", "x", true},     {"x", "x", false},      {"Left", "left", false},
};

}  // namespace

TEST_F(WindowTest, RealKeysAndTheSameScriptedKeysGiveTheSameInputWords) {
    fs::copy(fs::path(run.project) / "default", fs::path(run.project) / "data", fs::copy_options::recursive);
    const std::string windowLog = (run.folder.Path() / "window-input.txt").string();
    cChildProcess player;
    ASSERT_TRUE(run.Start(player, {"--input-log", windowLog}, x.Display()));
    const std::string window = WaitForGameWindow(player);
    ASSERT_FALSE(window.empty()) << run.Output();
    x.XdoTool("windowfocus --sync " + window);
    // Keys count only once frames run: wait for the first logged frame.
    for (int waited = 0; waited < 30000 && ReadTestFile(windowLog).empty(); waited += 50) usleep(50 * 1000);
    ASSERT_FALSE(ReadTestFile(windowLog).empty()) << "no frame ran in the window\n" << run.Output();
    usleep(300 * 1000);
    for (const sKeyStep& step : kSteps) {
        x.XdoTool(std::string(step.bDown ? "keydown " : "keyup ") + step.szXKey);
        usleep(400 * 1000);  // many frames of each state, even on a busy machine
    }
    Press(window, "Escape");
    ASSERT_EQ(player.Wait(30000), 0) << run.Output();

    // The same changes, 20 frames apart, then Escape, in a headless run.
    std::string script;
    int frame = 10;
    for (const sKeyStep& step : kSteps) {
        script += std::to_string(frame) + " " + step.szScriptKey + (step.bDown ? " down\n" : " up\n");
        frame += 20;
    }
    script += std::to_string(frame) + " escape down\n";
    const std::string scriptPath = (run.folder.Path() / "keys.txt").string();
    std::ofstream(scriptPath) << script;
    const std::string headlessLog = (run.folder.Path() / "headless-input.txt").string();
    ASSERT_EQ(run.RunHeadless({"--input", scriptPath, "--input-log", headlessLog}), 0) << run.Output();

    const auto real = WordSequence(windowLog);
    const auto scripted = WordSequence(headlessLog);
    EXPECT_EQ(Show(real), Show(scripted));
    // Not equal by being empty: right, right+button 1, left+button 2 and the rest.
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {2, 0}, {2, 1}, {2, 0}, {0, 0},
                                                       {1, 0}, {1, 2}, {1, 0}, {0, 0}};
    EXPECT_EQ(Show(scripted), Show(expected));
}
