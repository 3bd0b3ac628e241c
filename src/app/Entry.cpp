/*
 * Runs the player from argv to its exit status. RunPlayer parses the command line and settles the
 * project and user folders. It then opens the optional input and log files and installs the clock,
 * signal handling, the main-thread channel and the service handlers before calling RunGame.
 * RunGame opens the report, claims the single-instance lock, creates the window unless the run is
 * headless, initialises the game and starts the game thread. It then runs RunEventLoop on this
 * thread until m_bQuit is set. The status is 2 for a bad command line or unusable files, 1 after a
 * lost display, else 0.
 */
#include "app/Entry.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppServicesImpl.h"
#include "app/Application.h"
#include "app/CloseHandler.h"
#include "app/FileRequests.h"
#include "app/FrameInput.h"
#include "app/GameThread.h"
#include "app/InitGame.h"
#include "app/KeyEvents.h"
#include "app/MainRequests.h"
#include "app/ProjectDiscovery.h"
#include "app/SceneManager.h"
#include "app/StageServicesImpl.h"
#include "app/SystemReport.h"
#include "app/UserFolder.h"
#include "core/Clock.h"
#include "core/Report.h"
#include "data/CurrentPlay.h"
#include "gfx/RenderDevice.h"
#include "gfx/PngWriter.h"
#include "platform/DisplayConnection.h"
#include "platform/EditorLink.h"
#include "platform/FileSystem.h"
#include "platform/GameWindow.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"
#include "platform/SdlJoysticks.h"
#include "platform/Signals.h"
#include "scenes/FreePlay.h"
#include "stage/StageLogs.h"

// The one application state shared by the main thread, the game threads and the close handlers.
cApplication g_App;

namespace {

constexpr const char* kVersion = "698";
constexpr const char* kInstanceName = "Tolvenar4-ゲーム";
constexpr const char* kInstanceCaption = "二重起動";

// Installed as the clock only in headless runs.
cSimulatedClock g_SimulatedClock;

// The channel's dispatcher: close requests go to OnCloseRequest, and every other message goes to
// the handler registered for it with SetMainRequestHandler.
intptr_t HandleMainMessage(const sMainMessage& message) {
    if (message.nMessage == WM_CLOSE_REQUEST) {
        OnCloseRequest();
        return 0;
    }
    return DispatchMainRequest(message.nMessage, message.wParam, message.lParam);
}

// The single-instance rule. True when this start may go on.
bool ClaimSingleInstance(cInstanceLock& lock) {
    if (lock.TryAcquire()) return true;
    // Ending a running game is not an answer to take on a player's behalf:
    // where nobody can be asked, the answer is No.
    if (!ShowMessageBoxYesNo("既に起動しています。\n実行中のプログラムを閉じて再起動しますか？\n\nRunning this program now. Restart?",
                             kInstanceCaption, true, false))
        return false;
    // With no owner id (0), nothing is ended and the code goes straight on to take the lock.
    const pid_t owner = lock.OwnerPid();
    if (owner != 0) {
        // Only ever end another copy of this very program.
        if (!IsSameProgram(owner) || !EndProcess(owner, 500)) {
            ShowMessageBoxOk("プログラムの終了に失敗しました。", kInstanceCaption, true);
            return false;
        }
    }
    // The start goes on whatever Acquire reports.
    lock.Acquire(2000);
    return true;
}

// Each pass pumps window events (waiting up to 10 while inactive) and serves requests queued for
// the main thread. It also turns a pending close signal into a close request and shows a frame the
// game thread has handed over. The loop ends once a close handler sets m_bQuit.
void RunEventLoop() {
    sWindowCallbacks callbacks;
    callbacks.onClose = [] { PostCloseRequest(); };
    callbacks.onActivate = [](bool active) { g_App.m_bActive = active ? 1 : 0; };
    callbacks.onKey = OnKeyEvent;
    callbacks.onJoystickEvent = [](const SDL_Event& event) { Joysticks().HandleEvent(event); };
    callbacks.onDisplayLost = OnDisplayLost;
    std::vector<uint32_t> frame;
    while (!g_App.m_bQuit) {
        if (g_App.window) {
            // An inactive game has nothing to show: wait for the next event.
            g_App.window->PumpEvents(callbacks, g_App.m_bActive ? 0 : 10);
        }
        g_App.channel.Serve();
        if (TakeCloseSignal()) PostCloseRequest();
        if (g_App.window && g_App.frames.TakeIfNew(frame)) g_App.window->ShowFrame(frame);
        // Goes through Clock(), so a headless run sleeps on the simulated clock set in RunPlayer.
        Clock().SleepMs(1);
    }
}

// --screenshot: the last frame the game presented.
void WriteScreenshot() {
    const std::string& path = g_App.options.screenshotPath;
    if (path.empty()) return;
    std::vector<uint32_t> frame;
    if (!g_App.frames.CopyLatest(frame)) {
        std::fprintf(stderr, "t4player: no frame was presented; %s not written\n", path.c_str());
        return;
    }
    if (!WritePngFile(path, cFrameMailbox::kWidth, cFrameMailbox::kHeight, frame.data()))
        std::fprintf(stderr, "t4player: cannot write the screenshot %s\n", path.c_str());
}

int RunGame(const sUserFolder& userFolder) {
    SetTrace(false, "EC_Game.txt");
    // A report that cannot be opened ends the start with status 0 and no message.
    if (!OpenReport(userFolder.hostFolder + "/Report_Game.txt")) return 0;
    Report("App : ver %s", kVersion);
    WriteSystemReport();
    for (const std::string& line : userFolder.reportLines) Report("%s", line.c_str());
    // From here on, a display loss that the library cannot return from still stops the threads in
    // order.
    SetDisplayLostLastResort(StopAfterLostDisplay);

    g_App.m_bFromEditor = EditorLinkConfigured();
    CurrentPlay().m_bFromEditor = g_App.m_bFromEditor;

    cInstanceLock lock(kInstanceName);
    if (!ClaimSingleInstance(lock)) return 0;

    if (!g_App.Headless()) {
        g_App.window = std::make_unique<cGameWindow>();
        // Without --scale, the window is created at scale 1.
        const int scale = g_App.options.nScale > 0 ? g_App.options.nScale : 1;
        if (!g_App.window->Create("", scale, true)) {
            g_App.window.reset();
            ErrorBox("ウインドウが生成出来ません！");
            return 0;
        }
        SetMessageBoxOwner(g_App.window.get());
    } else {
        g_App.m_bActive = 1;  // nothing can take the focus away from a headless run
    }
    Trace("G");
    if (g_App.m_bFromEditor) SendEditorNotification(1, 1);
    Trace("H");

    // A failed InitGame still needs UnInitGame. The editor then gets the notification (0, 0)
    // instead of the (0, 1) that OnDestroyMainWindow sends on a normal end.
    if (!InitGame(g_App.options.playPath)) {
        UnInitGame();
        if (g_App.m_bFromEditor) SendEditorNotification(0, 0);
        return 0;
    }

    g_App.m_bInitDone = true;
    Trace("I");
    cSceneManager& manager = SceneManager();
    // If the thread cannot start, UnInitGame undoes InitGame and the start ends with status 0.
    if (!g_App.thGame.Start([&manager] { return RunGameThread(manager); })) {
        UnInitGame();
        return 0;
    }
    while (!g_App.thGame.PostMessage(THREAD_MSG_APP)) Clock().SleepMs(1);
    Trace("J");

    RunEventLoop();
    // Written after the loop has ended and before UnInitGame, so the frame taken is the last one
    // presented.
    WriteScreenshot();

    UnInitGame();
    Trace("UnInitGame後");
    // The box owner is cleared before the window it points to is destroyed.
    SetMessageBoxOwner(nullptr);
    g_App.window.reset();
    lock.Release();
    Trace("ReleaseMutex後");
    return 0;
}

}  // namespace

int RunPlayer(int argc, char** argv) {
    std::string error;
    // argv[0], the program's own name, is left out.
    auto options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "t4player: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (options->bHelp) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (options->bVersion) {
        std::printf("t4player %s (file format %s)\n", T4_VERSION_TEXT, kVersion);
        return 0;
    }
    // A per-user folder can hold a copy of the data, but it is no project.
    const sProjectOfFile found =
        FindProjectOfPlayFile(*options, CurrentDirectory(), {options->userDir, PerUserFolderRoot()});
    // A failed search is only a warning on stderr, and the start goes on.
    if (found.bSearched && !found.bFound) std::fprintf(stderr, "t4player: %s\n", found.reportLine.c_str());
    if (!options->projectDir.empty() && !ChangeDirectory(options->projectDir)) {
        std::fprintf(stderr, "t4player: cannot open the project folder %s\n", options->projectDir.c_str());
        return 2;
    }
    sUserFolder userFolder;
    if (!ChooseUserFolder(options->userDir, userFolder, error)) {
        std::fprintf(stderr, "t4player: %s\n", error.c_str());
        // Without --user-dir, a folder that cannot be chosen ends the run with status 0. A
        // --user-dir that is given and fails counts as a usage error (2).
        return options->userDir.empty() ? 0 : 2;
    }
    // The project-search line goes first among the report lines that RunGame writes after the
    // version and system report.
    if (!found.reportLine.empty()) userFolder.reportLines.insert(userFolder.reportLines.begin(), found.reportLine);
    if (!PrepareFrameInput(*options, error) || !OpenStageLogs(options->hashLog, options->stateLog, error)) {
        std::fprintf(stderr, "t4player: %s\n", error.c_str());
        return 2;
    }
    // An unset seed stays nullopt, so stage starts use the clock.
    CurrentPlay().m_FixedSeed = options->seed;
    g_App.options = *options;
    if (g_App.Headless()) {
        SetClock(&g_SimulatedClock);
        SetMessageBoxHeadless(true);
    }
    InstallCloseSignals();
    g_App.channel.Open(HandleMainMessage);
    InstallAppServices();
    InstallFileRequestHandlers();
    InstallStageServices();
    sFileRequestHooks fileHooks;
    fileHooks.dialogMode = DDSetDialogMode;
    fileHooks.startFreePlay = [](const std::string& path) { return LoadFreeStage(path, false); };
    SetFileRequestHooks(fileHooks);
    int result = RunGame(userFolder);
    // The channel is closed here as well, because RunGame can return before any close handler has
    // run.
    g_App.channel.Close();
    RemoveAppServices();
    CloseStageLogs();
    // Losing the display is the one end the player did not choose.
    return g_App.m_bDisplayLost ? 1 : result;
}
