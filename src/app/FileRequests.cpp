/*
 * Handles the main-thread requests that ask the player for a stage, a replay, a replay save path
 * or a ranking name. Each handler takes a copy of the hooks under g_Mutex, with replay load and
 * save falling back to the play in progress. It runs the picker with dialog mode switched on
 * around it and hands the choice to Finish. Finish stores m_bRequestOk before m_bRequestDone, so
 * whoever polls the done flag sees the matching outcome. A cancelled pick reports failure without
 * closing the program.
 */
#include "app/FileRequests.h"

#include <mutex>

#include "app/Application.h"
#include "app/MainRequests.h"
#include "app/ReplayServicesImpl.h"
#include "core/AppServices.h"
#include "core/Report.h"
#include "data/CurrentPlay.h"
#include "data/Database.h"
#include "data/ProjectPaths.h"
#include "data/SystemData.h"
#include "data/SystemIni.h"
#include "data/WorldData.h"
#include "input/ReplayFiles.h"
#include "input/ReplaySaveName.h"

namespace {

std::mutex g_Mutex;
sFileRequestHooks g_Hooks;

// Test flows are kept when the editor started the play or when the system data switches them on.
bool KeepTestFlows() { return g_App.m_bFromEditor || SystemData().m_bTestFlowsOn != 0; }

bool SaveReplayOfPlay(int which, const std::string& path) {
    const cCurrentPlay& play = CurrentPlay();
    return SaveReplay(which, path, play.m_Stage, play.m_Pristine);
}

// Returns a copy, so the hooks stay usable after the lock is released. A later SetFileRequestHooks
// cannot change a request already in progress.
sFileRequestHooks Hooks() {
    std::lock_guard lock(g_Mutex);
    sFileRequestHooks hooks = g_Hooks;
    if (!hooks.loadReplay) hooks.loadReplay = LoadReplayIntoPlay;
    if (!hooks.saveReplay) hooks.saveReplay = SaveReplayOfPlay;
    return hooks;
}

bool English() { return SystemIni().m_Ini.English != 0; }

// Runs a picker between dialog mode on and off.
std::optional<std::string> Pick(const sFileRequestHooks& hooks, const sFilePickerSetup& setup, bool save) {
    // With no picker the request counts as cancelled: Pick returns nullopt, so Finish reports
    // failure without a close request.
    if (!hooks.picker) {
        Report("no file picker is available: the request counts as cancelled");
        return std::nullopt;
    }
    if (hooks.dialogMode) hooks.dialogMode(true);
    auto chosen = save ? hooks.picker->PickFileToSave(setup) : hooks.picker->PickFileToOpen(setup);
    if (hooks.dialogMode) hooks.dialogMode(false);
    return chosen;
}

// The common end of the file requests. A chosen file that cannot be used is
// reported as a failure (not as success) and closes the program.
void Finish(const std::optional<std::string>& chosen, const std::function<bool(const std::string&)>& use) {
    // use may be empty, for example when startFreePlay is unset. ok then stays false, and because
    // a file was chosen, the program is asked to close.
    bool ok = false;
    if (chosen) {
        ok = use && use(*chosen);
        if (!ok) AppServices().PostCloseRequest();
    }
    g_App.m_bRequestOk = ok;
    g_App.m_bRequestDone = true;
}

intptr_t OnOpenStage(uintptr_t, intptr_t) {
    sFileRequestHooks hooks = Hooks();
    Finish(Pick(hooks, OpenStagePickerSetup(English()), false), hooks.startFreePlay);
    return 0;
}

intptr_t OnOpenReplay(uintptr_t, intptr_t) {
    sFileRequestHooks hooks = Hooks();
    // The path is recorded only after the hook has loaded the replay; the default hook,
    // LoadReplayIntoPlay, has already set it.
    Finish(Pick(hooks, OpenReplayPickerSetup(English()), false), [&hooks](const std::string& path) {
        if (!hooks.loadReplay(path)) return false;
        CurrentPlay().m_szReplayPath = path;
        return true;
    });
    return 0;
}

// The replay is named after the stage being played. Until a save dialog is
// installed the proposed name is taken as it is.
std::optional<std::string> ChooseReplaySavePath(const sFileRequestHooks& hooks) {
    std::string proposal;
    // A failed name choice leaves no proposal, so a picker gets an empty default name.
    if (!ChooseReplaySaveName(proposal, CurrentPlay().m_szStagePath)) proposal.clear();
    if (hooks.picker) return Pick(hooks, SaveReplayPickerSetup(English(), proposal), true);
    if (proposal.empty()) {
        Report("no stage is being played: there is no replay name to propose");
        return std::nullopt;
    }
    // Without a picker, the proposal is used as it is, joined to the replay folder, and no dialog
    // is shown.
    return paths::kReplayFolder + proposal;
}

// which selects the replay buffer (0 first, 1 second) and is passed to saveReplay unchanged.
intptr_t OnSaveReplay(uintptr_t which, intptr_t) {
    sFileRequestHooks hooks = Hooks();
    Finish(ChooseReplaySavePath(hooks), [&hooks, which](const std::string& path) {
        return hooks.saveReplay(static_cast<int>(which), path);
    });
    return 0;
}

intptr_t OnNameEntry(uintptr_t, intptr_t) {
    sFileRequestHooks hooks = Hooks();
    if (hooks.dialogMode) hooks.dialogMode(true);
    // No frame may run while the dialog is up.
    cThread* threads[] = {&g_App.thGame, &g_App.thPause, &g_App.thRanking, &g_App.thStageLoad};
    for (cThread* thread : threads) thread->Suspend();
    if (hooks.runNameEntry) hooks.runNameEntry();
    if (hooks.dialogMode) hooks.dialogMode(false);
    for (cThread* thread : threads) thread->Resume();
    // Set only after all four threads have been resumed.
    g_App.m_bNameEntryDone = true;
    return 0;
}

}  // namespace

bool LoadReplayIntoPlay(const std::string& path) {
    cCurrentPlay& play = CurrentPlay();
    // Loads with the current database, common palette and test-flow rule into the play's stage,
    // pristine copy and progress. The replay path is kept only when the load succeeds.
    const cStageLoadRules rules{Database(), CommonPalette().m_Palette, KeepTestFlows()};
    if (!LoadReplay(path, rules, play.m_Stage, play.m_Pristine, play.m_Progress)) return false;
    play.m_szReplayPath = path;
    return true;
}

void SetFileRequestHooks(sFileRequestHooks hooks) {
    std::lock_guard lock(g_Mutex);
    g_Hooks = std::move(hooks);
}

sFilePickerSetup OpenStagePickerSetup(bool english) {
    // The patterns match the program's own names (c01-1.stg4_000, x.rpl4_698).
    return {paths::kStageFolder, english ? "Load stage file" : "ステージファイルの読み込み",
            "StageFile ( *.stg4_*;*.rpl4_* )", "*.stg4_*;*.rpl4_*", ""};
}

sFilePickerSetup OpenReplayPickerSetup(bool english) {
    return {"user_data\\rpl4", english ? "Load replay file" : "リプレイファイルの読み込み", "ReplayFile ( *.rpl4_* )",
            "*.rpl4_*", ""};
}

// The pattern follows the current ReplayExtension, so only that format is offered for saving,
// while the open pickers accept any rpl4_ suffix.
sFilePickerSetup SaveReplayPickerSetup(bool english, const std::string& proposal) {
    const std::string ext = ReplayExtension();
    return {paths::kReplayFolder, english ? "Save replay file" : "リプレイファイルの保存",
            "ReplayFile ( *." + ext + " )", "*." + ext, proposal};
}

void InstallFileRequestHandlers() {
    SetMainRequestHandler(UM_NAME_ENTRY, OnNameEntry);
    SetMainRequestHandler(UM_OPEN_STAGE, OnOpenStage);
    SetMainRequestHandler(UM_OPEN_REPLAY, OnOpenReplay);
    SetMainRequestHandler(UM_SAVE_REPLAY, OnSaveReplay);
    // The game thread's half of the replay save: the hot keys send it.
    InstallReplayServices();
}
