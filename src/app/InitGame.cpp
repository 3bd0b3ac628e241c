#include "app/InitGame.h"

#include <cstdlib>
#include <memory>

#include "app/Application.h"
#include "app/DataBootstrap.h"
#include "app/FileRequests.h"
#include "app/FrameInput.h"
#include "app/GraphicsStartup.h"
#include "app/MainRequests.h"
#include "app/SceneFactory.h"
#include "app/SceneManager.h"
#include "core/Clock.h"
#include "core/PathOps.h"
#include "core/Report.h"
#include "data/CurrentPlay.h"
#include "data/Database.h"
#include "data/ProjectPaths.h"
#include "data/StartupLoad.h"
#include "data/SystemData.h"
#include "data/SystemIni.h"
#include "data/UserFiles.h"
#include "data/WorldData.h"
#include "gfx/ColourSet.h"
#include "input/InputState.h"
#include "platform/FileSystem.h"
#include "platform/GameWindow.h"
#include "scenes/FreePlay.h"
#include "sound/GameSound.h"

namespace {

std::unique_ptr<cSceneManager> g_pSceneManager;

void PresentBackBuffer() { PresentFrame(*g_pSceneManager); }

// Steps 24 to 27: music, the sound-effect slots, the sound output and the
// sound-effect volume. False when the sound device cannot be opened.
bool StartSound() {
    sSoundOptions sound;
    sound.bMute = g_App.options.bMute;
    sound.bHeadless = g_App.Headless();
    sound.szAudioOut = g_App.options.audioOut;
    sound.szSoundfont = g_App.options.soundfont;
    SetSoundOptions(sound);
    SetMainRequestHandler(UM_PLAY_SE, [](uintptr_t slot, intptr_t) { return OnPlaySeRequest(slot); });
    SetMainRequestHandler(UM_BGM, [](uintptr_t wParam, intptr_t lParam) { return OnBgmRequest(wParam, lParam); });

    const cOption& option = UserOption();
    StartMusic(option.m_bBgm != 0);
    BuildSoundTable(SystemData(), Database());
    if (!DS_Init(option.m_nSeVolume)) {
        Report("DS_Init失敗！");
        return false;
    }
    SetSeVolumeLevel(option.m_nSeVolume);
    return true;
}

bool IsReplayPath(const std::string& path) { return StripDirectory(path).find(".rpl4_") != std::string::npos; }

// Step 30: the stage or replay named at start-up is played at once. A name
// that finds no file is reported and the game starts at its title; a file
// that cannot be played fails the start.
bool StartTestPlay() {
    const std::string playPath = ResolveTestPlayPath(g_App.m_szTestPlayPath);
    std::string stagePath;
    ReplaceExtension(stagePath, g_App.m_szTestPlayPath, paths::kExtStage);
    if (playPath.empty()) {
        ReportTrace("「%s」の読み込みに失敗しました！", stagePath.c_str());
        g_App.m_szTestPlayPath.clear();
        return true;
    }
    CurrentPlay().m_bTestPlay = true;
    if (IsReplayPath(playPath)) {
        g_App.m_szTestPlayPath = playPath;
        if (!LoadReplayIntoPlay(playPath)) return false;
        g_pSceneManager->StartReplayPlay();
        return true;
    }
    g_App.m_szTestPlayPath = stagePath;
    if (!LoadFreeStage(stagePath, true)) return false;
    g_pSceneManager->StartTestPlay();
    return true;
}

}  // namespace

cSceneManager& SceneManager() { return *g_pSceneManager; }

std::string ResolveTestPlayPath(const std::string& path) {
    if (path.empty()) return {};
    // A replay named directly is played as a replay, not turned into a stage name.
    if (IsReplayPath(path) && FileExists(path)) return path;
    std::string latest;
    if (FindLatestRevision(latest, path, paths::kExtStage)) return latest;
    return {};
}

bool InitGame(const std::string& commandLinePath) {
    // The millisecond clock needs no resolution request here.
    std::srand(Clock().NowMs());

    if (!BootstrapDataFolder()) {
        ReportError("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
        return false;
    }
    CreateProjectFolders();

    // Steps 4 to 7: databases, System data, System.ini, drawing back end.
    if (!LoadStartupDatabases() || !LoadStartupSystemData()) return false;
    LoadStartupSystemIni();
    ChooseDrawingBackEnd();
    g_App.m_szTestPlayPath = SystemIni().m_Ini.FreeStage;

    if (!commandLinePath.empty()) g_App.m_szTestPlayPath = commandLinePath.substr(0, kMaxPath - 1);

    g_pSceneManager = std::make_unique<cSceneManager>(Clock(), CreateScene, PresentBackBuffer);
    g_pSceneManager->m_nFrameRate = 60;
    g_pSceneManager->m_nFadeStep = 10;
    g_pSceneManager->m_nFrameLimit = g_App.options.nFrames;
    g_pSceneManager->m_Present.bUnpaced = g_App.Headless();
    // Step 10 and the devices: the per-frame input.
    StartFrameInput(*g_pSceneManager);
    // Steps 11 and 13 to 20: display mode, render device, window, palette,
    // transparent colour, system image.
    if (!StartGraphics(*g_pSceneManager)) return false;

    // Steps 21 and 22: joystick button maps, key configuration and options.
    GameInput().SetDefaultButtonMaps();
    LoadStartupUserFiles();
    // Step 23: an 8-bit display takes the option's colour set.
    if (!ApplyColourSet(UserOption().m_nHbtNo)) return false;
    if (!StartSound()) return false;
    // Step 28: the world map and the common palette.
    if (!LoadStartupWorldData()) return false;

    if (!g_App.m_szTestPlayPath.empty() && !StartTestPlay()) return false;
    return true;
}

void UnInitGame() {
    ReleaseSounds();
    CloseMusic();
    if (g_pSceneManager) g_pSceneManager->DestroyAllScenes();
    StopGraphics();
    StopFrameInput();
}

void SaveWindowPlacementOnClose() {
    if (!g_App.window || g_App.window->Fullscreen() || SystemIni().m_Ini.WindowMode == 0) return;
    const sWindowPlacement placement = g_App.window->Placement();
    if (placement.bMinimized) return;
    cWindowPlace place;
    place.m_nX = placement.x;
    place.m_nY = placement.y;
    place.m_nWidth = placement.width;
    place.m_nHeight = placement.height;
    place.m_bMaximized = placement.bMaximized ? 1 : 0;
    SaveWindowPlace(place);
}

void StopMusicOnClose() { StopMusic(); }
