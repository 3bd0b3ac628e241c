#pragma once
// Process-wide state of the application shell.
#include <atomic>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/FrameMailbox.h"
#include "platform/MainThreadChannel.h"
#include "platform/Thread.h"

class cGameWindow;

struct cApplication {
    sCommandLine options;

    bool m_bFromEditor = false;             // started by the editor for a test play
    std::atomic<bool> m_bInitDone{false};
    std::atomic<int> m_bActive{0};          // non-zero while the program has the focus
    std::atomic<bool> m_bClosing{false};
    std::atomic<bool> m_bRequestDone{false};
    std::atomic<bool> m_bRequestOk{false};
    std::atomic<bool> m_bNameEntryDone{false};
    std::string m_szTestPlayPath;           // stage or replay file to play at once

    cThread thGame;       // the frame loop
    cThread thPause;      // modal sub-loops of a stage
    cThread thRanking;    // the ranking display after a stage
    cThread thStageLoad;  // background load of the next stage file

    cMainThreadChannel channel;
    cFrameMailbox frames;
    std::unique_ptr<cGameWindow> window;    // null in headless runs
    std::atomic<bool> m_bQuit{false};       // the main event loop ends
    std::atomic<bool> m_bDisplayLost{false};// the display server went away: the program ends with status 1

    bool Headless() const { return options.bHeadless; }
};

extern cApplication g_App;

// The longest path the stored formats hold (259 bytes and the terminator).
inline constexpr size_t kMaxPath = 260;
