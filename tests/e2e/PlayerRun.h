#pragma once
// A demo project in a fresh folder and the environment the player runs in
// for end-to-end tests: its own lock folder (so runs never meet other
// players), no audio hardware, and leak reports of the system libraries
// under the window system silenced.
#include <map>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "ChildProcess.h"

struct sPlayerRun {
    cTempFolder folder;  // the test's own folder: the project sits in project/
    std::string project = (folder.Path() / "project").string();
    std::string runtime = (folder.Path() / "runtime").string();
    std::string output = (folder.Path() / "player-output.txt").string();

    sPlayerRun() { std::filesystem::create_directories(runtime); }

    // The demo project as a freshly unpacked game: default/ but no data/.
    bool MakeDemoProject() {
        cChildProcess tool;
        return tool.Start({T4_TOOL_PATH, "demo", project}) && tool.Wait(60000) == 0;
    }

    std::map<std::string, std::string> Environment(const std::string& display = "") const {
        std::map<std::string, std::string> env = {
            {"XDG_RUNTIME_DIR", runtime},
            {"SDL_AUDIODRIVER", "dummy"},
            {"LSAN_OPTIONS", std::string("suppressions=") + T4_LSAN_SUPPRESSIONS + ":print_suppressions=0"},
        };
        if (!display.empty()) env["DISPLAY"] = display;
        return env;
    }

    bool Start(cChildProcess& player, const std::vector<std::string>& arguments, const std::string& display = "",
               const std::string& outputFile = "") {
        std::vector<std::string> argv = {T4_PLAYER_PATH, "--project", project};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return player.Start(argv, Environment(display), outputFile.empty() ? output : outputFile);
    }

    // A headless run to its end: its exit code, or -1000 when it cannot start
    // and -1001 when it does not end within timeoutMs.
    int RunHeadless(std::vector<std::string> arguments, int timeoutMs = 120000) {
        cChildProcess player;
        arguments.insert(arguments.begin(), "--headless");
        if (!Start(player, arguments)) return -1000;
        auto code = player.Wait(timeoutMs);
        return code ? *code : -1001;
    }

    std::string Report() const { return ReadTestFile(std::filesystem::path(project) / "Report_Game.txt"); }
    std::string Output() const { return ReadTestFile(output); }
};
