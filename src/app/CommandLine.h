#pragma once
// The player's command line: `t4player [options] [stage-or-replay-file]`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sCommandLine {
    std::string projectDir;  // --project DIR
    bool bWindow = false;    // --window
    bool bFullscreen = false;// --fullscreen
    int nScale = 0;          // --scale N (0: as the settings say)
    bool bHeadless = false;  // --headless
    long long nFrames = -1;  // --frames N (-1: no limit)
    bool bMute = false;      // --mute
    std::string soundfont;   // --soundfont FILE
    std::string audioOut;    // --audio-out FILE.wav (headless runs)
    std::string screenshotPath;  // --screenshot FILE (absolute)
    std::string inputScript; // --input FILE (absolute): scripted key changes
    std::string inputLog;    // --input-log FILE (absolute): player 1's input word per frame
    std::optional<uint32_t> seed;  // --seed N: stage starts take it instead of the clock
    std::string hashLog;     // --hash-log FILE (absolute): FRAME HASH per frame of play
    std::string stateLog;    // --state-log FILE (absolute): the stage's state as JSON per frame of play
    std::string userDir;     // --user-dir DIR (absolute): where user_data and the report go
    bool bHelp = false;
    bool bVersion = false;
    std::string playPath;    // the optional stage or replay file
};

// Parses argv[1..]. On a bad command line returns nullopt and sets error to
// a one-line message.
std::optional<sCommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* UsageText();
