/*
 * Runs the stage scene as a state machine: the constructor fills a table of per-frame handlers
 * indexed by eState, and each handler moves the scene on by setting m_nState and m_nSubState.
 * Enter loads pictures, starts a new run unless it follows another stage, and sets the stage up.
 * Play takes the input word, runs one frame of RunFrameSteps with the scene's rules, and turns the
 * frame's outcome into drawing, the clear screen or the hero's death handling. Modal waits (extra
 * lives, a command's stop, the ranking display) run as sub-loops of still frames that end early
 * when m_bQuitRequested is set. The pause menu saves the state it interrupts and returns to it.
 */
#include "stage/StageScene.h"

#include <algorithm>
#include <cmath>

#include "core/AppServices.h"
#include "core/Clock.h"
#include "data/CurrentPlay.h"
#include "data/Database.h"
#include "data/RankingSet.h"
#include "data/StageLoad.h"
#include "data/SystemData.h"
#include "data/SystemIni.h"
#include "data/UserFiles.h"
#include "data/WorldData.h"
#include "gfx/Blit.h"
#include "gfx/CellText.h"
#include "gfx/Font.h"
#include "gfx/Palette.h"
#include "gfx/RenderDevice.h"
#include "gfx/SceneFade.h"
#include "gfx/SystemFonts.h"
#include "gfx/SystemSurfaces.h"
#include "input/FrameDevices.h"
#include "input/InputState.h"
#include "input/Replay.h"
#include "input/ReplayHotKeys.h"
#include "stage/LifeRule.h"
#include "stage/NextAfterClear.h"
#include "stage/RankingWindow.h"
#include "stage/StageDraw.h"
#include "stage/StageFrame.h"
#include "stage/StageLogs.h"
#include "stage/StageRules.h"
#include "stage/StageServices.h"
#include "stage/StageSubLoop.h"

namespace {

// Points at the most recently constructed scene; the destructor clears it only while it still
// points at that scene, so destroying an older scene leaves a newer one registered.
std::atomic<cStageScene*> g_pCurrentStage{nullptr};

constexpr int kPauseKey = 0x20;  // Space, read directly: not part of the key configuration
constexpr int kGenreKey = 0x56;  // V, read directly as well: the ranking display's next genre
constexpr int kRegisterKey = 0x72;  // F3
// Values of the scene manager's title action that this file compares against: a free stage play
// and a replay.
constexpr int kTitleActionFree = 3;
constexpr int kTitleActionReplay = 4;
// showing() post-increments its counter, so counts 0 to 78 draw the banner: 79 frames per banner.
constexpr int kBannerFrames = 79;
// The system surface all stage banners are cut from; start, replay, clear and game-over banners
// sit at rows 0, 32, 64 and 96 of it.
constexpr int kEntryWord = 51;
// Palette index the back buffer is cleared to when the scene leaves.
constexpr int kBackgroundPalette = 16;

// The clear screen's counter: the banner slides together below 96, the
// screen takes keys from 200.
constexpr int kClearCounterStep = 4;
// With a clear banner the counter climbs by 4 per frame: 24 frames of sliding strips, then 50
// frames in all before the screen is ready. Without one it jumps straight to ready.
constexpr int kClearBannerWhole = 96;
constexpr int kClearCounterReady = 200;
constexpr int kClearBannerStrips = 4;
// Frames each extra life's message stays over the still stage.
constexpr int kExtraLifeFrames = 30;
// Message numbers: the registration notice, and the first of one genre title per ranking genre.
constexpr int kRankNoticeMessage = 27;
constexpr int kGenreTitleMessage = 5;
// Top screen rows of the pause and retry menus.
constexpr int kPauseMenuTop = 208;
constexpr int kRetryMenuTop = 224;

// Registration modes of the options: typed name or the fixed one, on the
// F3 key or by itself at the end of the clear screen.
bool RegistrationOnKey(int mode) { return mode == 0 || mode == 1; }
// Mode 0 registers on F3 with a typed name, 1 on F3 with the fixed name, 2 by itself with a typed
// name, and any other mode by itself with the fixed name.
bool RegistrationTypesName(int mode) { return mode == 0 || mode == 2; }

// A wait by the key starts from whether the button is already down: then
// it must be let go and pressed again.
bool ButtonOneHeld() { return (GameInput().Player(0).m_Word.buttons & ButtonBit(1)) != 0; }

}  // namespace

// Null when no scene is registered.
cStageScene* CurrentStageScene() { return g_pCurrentStage.load(); }

// A null rules pointer means the default rules. Only a reference is kept, so a test's rules must
// outlive the scene.
cStageScene::cStageScene(cSceneManagerData& manager, cStageRules* rules)
    : cScene(manager, SCENE_STAGE),
      m_Rules(rules ? *rules : DefaultStageRules()),
      m_World(CurrentPlay().m_Stage, CurrentPlay().m_Progress) {
    // A fresh scene that is neither recorded nor replayed plays on this seed.
    m_World.m_dwSeed = CurrentPlay().m_FixedSeed.value_or(Clock().NowMs());
    // Every eState below STATE_COUNT gets a handler. The lambdas capture this, so the table is
    // only usable while the scene lives.
    m_lpfnState.resize(STATE_COUNT);
    m_lpfnState[FADE_IN] = [this] { FadeIn(); };
    m_lpfnState[START_DISPLAY] = [this] { StartDisplay(); };
    m_lpfnState[PLAY] = [this] { Play(); };
    m_lpfnState[PAUSE_MENU] = [this] { PauseMenu(); };
    m_lpfnState[CLEAR] = [this] { ClearScreen(); };
    m_lpfnState[RETRY_MENU] = [this] { RetryMenu(); };
    m_lpfnState[GAME_OVER] = [this] { GameOver(); };
    m_lpfnState[LEAVE] = [this] { Leave(); };
    // Commands that stop the game reach this scene's Stop and Closing through the world's
    // cGameStop pointer.
    m_World.m_pGameStop = this;
    g_pCurrentStage = this;
}

cStageScene::~cStageScene() {
    cStageScene* self = this;
    g_pCurrentStage.compare_exchange_strong(self, nullptr);
}

// A replay is recognised by the title action alone.
bool cStageScene::IsReplay() const { return m_Manager.m_nTitleAction == kTitleActionReplay; }

bool cStageScene::IsEditorTestPlay() const { return CurrentPlay().m_bTestPlay && CurrentPlay().m_bFromEditor; }

// Recording is only on while replay saving is enabled and the play is not itself a replay, so a
// replay never records.
sStageStart cStageScene::StartInfo() const {
    const cCurrentPlay& play = CurrentPlay();
    sStageStart start;
    start.bReplay = IsReplay();
    start.bRecording = SystemData().m_bReplaySaveOn != 0 && !start.bReplay;
    start.bTestPlay = play.m_bTestPlay;
    start.bKeepTestFlows = KeepsTestFlows(play);
    start.szReplayPath = play.m_szReplayPath;
    start.pPristine = &play.m_Pristine;
    start.nowMs = Clock().NowMs();
    start.fixedSeed = play.m_FixedSeed;
    return start;
}

// Always runs the set-up as a restart and goes to the start display, whether or not the set-up
// succeeded.
bool cStageScene::Restart(bool bNewMusic) {
    const bool ok = SetStage(m_World, m_Rules, StartInfo(), true, bNewMusic);
    m_Manager.m_nFrameRate = m_World.m_nFrameRate;
    m_nState = START_DISPLAY;
    m_nSubState = 0;
    return ok;
}

void cStageScene::LeaveFor(int nextKind) {
    m_Manager.m_nNextScene = nextKind;
    m_nState = LEAVE;
}

// A new run: the run's totals start over and a life is used. A replay keeps
// the play state its file restored, so that it replays with the same lives
// and totals.
void cStageScene::StartNewRun() {
    // Lives, totals and recordings come from the replay file, so nothing here is reset.
    if (IsReplay()) return;
    cCurrentPlay& play = CurrentPlay();
    cProgress& progress = play.m_Progress;
    // Example: with m_nLives 3, lives left becomes 3 and then 2 for the life now in play. A test
    // play or infinite lives skip the decrement, and 0 lives left stays at 0.
    progress.m_nLivesLeft = progress.m_nLives;
    progress.m_nScore = progress.m_nTotal = 0;
    progress.m_nTimeTotal = progress.m_nClearTimeTotal = progress.m_nHpTotal = progress.m_nSpTotal = 0;
    progress.m_bCarryStored = 0;
    ResetReplayRecordings();
    // A test play always counts as stage 1 of its run.
    if (play.m_bTestPlay) progress.m_nStageNo = 1;
    if (RankingOn()) RankingNow() = LoadRanking(m_Manager.m_nPlayMode, progress.m_szStageFile);
    const bool unlimited = play.m_bTestPlay || progress.m_nLivesLeft == kInfiniteLives;
    if (!unlimited && progress.m_nLivesLeft > 0) --progress.m_nLivesLeft;
}

void cStageScene::Enter() {
    // Coming from another stage keeps the loaded image sets and the run's totals; fromStage is
    // also passed to SetStage as its restart flag.
    const bool fromStage = m_Manager.m_nPrevScene == SCENE_STAGE;
    m_Backgrounds.Load(CurrentPlay().m_Stage.m_Backgrounds);
    // On failure the world is marked failed, so every handler that checks m_bSetupFailed draws
    // nothing until the close request is handled.
    if (!LoadStageSystemImages(fromStage)) {
        m_World.m_bSetupFailed = true;
        AppServices().PostCloseRequest();
        return;
    }
    if (!fromStage) {
        m_Images.Load(Database());
        StartNewRun();
    }
    // Each stage starts with empty clear results, so rank positions from an earlier stage are not
    // shown.
    m_Clear = sClearResult();
    SetStage(m_World, m_Rules, StartInfo(), fromStage, true);
    m_Manager.m_nFrameRate = m_World.m_nFrameRate;
    m_nSubState = 0;
}

void cStageScene::DrawStage(bool bPause) {
    // Outside play the stage stands still: only effects the game waits for
    // play on.
    UpdateStageDrawing(m_World, m_Backgrounds, m_nState != PLAY);
    RenderStage(bPause);
}

void cStageScene::DrawStillFrame() {
    UpdateStageDrawing(m_World, m_Backgrounds, true);
    RenderStage();
}

void cStageScene::RenderStage(bool bPause) {
    // Nothing is rendered after a failed set-up or while the render device is down.
    if (m_World.m_bSetupFailed || !DDIsRunning()) return;
    sStageDrawOptions options;
    // Only while paused, and only when the system setting asks for it, is the background drawn
    // alone.
    options.bPauseBackgroundOnly = bPause && SystemData().m_nSetting03 != 0;
    options.bTestPlay = CurrentPlay().m_bTestPlay;
    options.bFromEditor = CurrentPlay().m_bFromEditor;
    options.pImages = &m_Images;
    ::RenderStage(DDBackBufferSurface(), m_World, m_Backgrounds, options);
}

void cStageScene::FadeIn() {
    if (!m_World.m_bSetupFailed) DrawStage();
    // Stays in fade-in, drawing each frame, until the fade reports it is complete.
    if (SceneFade().In(m_Manager.m_nFadeStep)) m_nState = START_DISPLAY;
}

// An editor test play goes straight to play. A replay shows its one banner. Otherwise banner 1
// (with the area number) and banner 2 follow each other, each only when the stage enables it and
// each with its own counter. Returning early keeps this state until the banners have passed.
void cStageScene::StartDisplay() {
    if (m_World.m_bSetupFailed) return;
    DrawStage();
    if (!IsEditorTestPlay()) {
        DDSURFACEDATA* dst = DDBackBufferSurface();
        DDSURFACEDATA* word = &SystemSurface(kEntryWord);
        auto showing = [this](int banner) { return m_World.m_anStartCounter[size_t(banner)]++ < kBannerFrames; };
        if (IsReplay()) {
            if (showing(0)) {
                DDBlt(dst, 256, 224, 128, 32, word, 0, 32, BLT_TRANSPARENT);
                return;
            }
        } else {
            const cStageData& stage = m_World.m_Stage;
            if (stage.m_bStartBanner1 && showing(0)) {
                DDBlt(dst, 256, 224, 128, 32, word, 0, 0, BLT_TRANSPARENT);
                DDDrawNumber(dst, 384, 224, 32, 32, word, 0, 128, BLT_TRANSPARENT,
                             uint32_t(std::max(0, m_World.m_Progress.m_nAreaNo)), 1, false);
                return;
            }
            if (stage.m_bStartBanner2 && showing(1)) {
                DDBlt(dst, 280, 224, 80, 32, word, 160, 0, BLT_TRANSPARENT);
                return;
            }
        }
    }
    // The counters are zeroed so that the next start of the stage shows its banners again.
    m_World.m_anStartCounter.fill(0);
    m_nState = PLAY;
}

bool cStageScene::TakeInput() {
    cPlayerInput& input = GameInput().Player(0);
    INPUTWORD& word = input.m_Word;
    // The replay supplies the whole word, so directions and buttons are cleared before it is read.
    // A nonzero result ends the replay: the stage starts over with new music and this frame is
    // dropped.
    if (IsReplay()) {
        ClearDirections(word);
        ClearButtons(word);
        if (g_ReplayNow.ReplayNext(word.dirBits, word.buttons) != 0) {
            Restart(true);
            return false;
        }
    } else {
        // The hero's locks blank out the parts of the live input it may not use.
        if (m_World.m_pHero && m_World.m_pHero->m_bLockMove) ClearDirections(word);
        if (m_World.m_pHero && m_World.m_pHero->m_bLockButtons) ClearButtons(word);
        // After a menu or wait ends on a press, m_bHoldButtons masks all buttons until every
        // button is up, so that press does not also act in the stage. Example: button 1 held from
        // the pause menu stays masked until it is released.
        if (word.buttons == 0)
            m_bHoldButtons = false;
        else if (m_bHoldButtons)
            ClearButtons(word);
    }
    // History and the raw ring see the word after masking, and the recording appends that same
    // word.
    input.UpdateHistory();
    input.UpdateRawRing();
    if (!IsReplay() && SystemData().m_bReplaySaveOn) g_ReplayNow.ReplayAppend(word.dirBits, word.buttons);
    return true;
}

// Order per frame: a pending close, a failed set-up, Space for pause, replay hot keys, then the
// frame counter and input. Each of the first four ends the frame before any stage step runs.
void cStageScene::Play() {
    if (m_bQuitRequested) {
        AppServices().PostCloseRequest();
        return;
    }
    if (m_World.m_bSetupFailed) return;
    if (PauseOnSpace()) return;
    if (CheckReplayHotKeys(FrameDevices(), IsReplay(), SystemData().m_bReplaySaveOn != 0) != 0) return;
    ++m_World.m_nStageFrame;
    if (!TakeInput()) return;

    // The logs are written for every frame whose steps ran, before its outcome is acted on.
    const sFrameOutcome outcome = RunFrameSteps(m_World, m_Rules);
    WriteStageLogs(m_World, m_nState);
    switch (outcome.end) {
    case eFrameEnd::Draw:
        DrawStage();
        // The death is acted on only once the hero's death animation has played out; until then
        // frames keep running and drawing.
        if (m_World.m_pHero && m_World.m_pHero->m_bDead && m_World.m_pHero->m_bDeathPlayed) AfterHeroDeath();
        break;
    case eFrameEnd::Cleared:
        m_nState = CLEAR;
        m_nSubState = 0;
        StageClear();
        break;
    // Nothing is drawn and the state does not change in such a frame.
    case eFrameEnd::HeroDied:
        break;
    }
}

// The state and sub-state in play are saved so Continue returns to exactly that point. Sub-state 0
// makes the pause menu open itself on its first call.
bool cStageScene::PauseOnSpace() {
    if (!FrameDevices().IsKeyDown(kPauseKey)) return false;
    StageServices().PlaySystemSound(SE_PAUSE);
    m_nPauseState = m_nState;
    m_nPauseSubState = m_nSubState;
    m_nSubState = 0;
    m_nState = PAUSE_MENU;
    return true;
}

// A replay starts over from its own snapshot; a play uses a life.
void cStageScene::AfterHeroDeath() {
    // A replay restores the progress saved at the stage's start and replays from there with new
    // music.
    cProgress& progress = m_World.m_Progress;
    if (IsReplay()) {
        progress = m_World.m_RetrySnapshot;
        Restart(true);
        return;
    }
    const sLifeRulePlay play{m_Manager.m_nPlayMode, CurrentPlay().m_bTestPlay, m_World.m_Stage.m_bCarryIn != 0};
    // The life rule chooses between game over, the retry menu and restarting the stage in place
    // without new music.
    switch (ApplyLifeRule(progress, m_World.m_RetrySnapshot, play, SystemData())) {
    case eAfterDeath::GameOver:
        m_nState = GAME_OVER;
        break;
    case eAfterDeath::RetryMenu:
        m_nState = RETRY_MENU;
        break;
    case eAfterDeath::Restart:
        Restart(false);
        break;
    }
    m_nSubState = 0;
}

void cStageScene::PauseMenu() {
    CheckReplayHotKeys(FrameDevices(), IsReplay(), SystemData().m_bReplaySaveOn != 0);
    const int entries = PauseEntryCount(m_Manager.m_nPlayMode, IsReplay(), m_World.m_Progress, SystemData());
    // The first call only opens the menu on Continue; later calls read it.
    if (m_nSubState == 0) {
        m_Menu.Open(PAUSE_CONTINUE);
        m_nSubState = 1;
    } else {
        const cStageMenu::eKey key = m_Menu.Read(entries);
        if (key != cStageMenu::NONE) StageServices().PlaySystemSound(key == cStageMenu::DECIDE ? SE_DECIDE : SE_CANCEL);
        // Cancel always counts as choosing Continue, whatever the cursor is on.
        const int choice = key == cStageMenu::CANCEL ? int(PAUSE_CONTINUE) : m_Menu.Cursor();
        if (key != cStageMenu::NONE && choice == PAUSE_CONTINUE) {
            m_nState = m_nPauseState;
            m_nSubState = m_nPauseSubState;
            // Buttons stay masked after leaving the menu so the press that closed it does not
            // reach play.
            m_bHoldButtons = true;
        } else if (key == cStageMenu::DECIDE && choice == PAUSE_RETRY) {
            m_bHoldButtons = true;
            // Retry restores the progress saved at the stage's start before setting the stage up
            // again.
            m_World.m_Progress = m_World.m_RetrySnapshot;
            Restart(false);
        } else if (key == cStageMenu::DECIDE && choice == PAUSE_QUIT) {
            // The editor waits for its test play to end: the program closes.
            if (CurrentPlay().m_bTestPlay)
                AppServices().PostCloseRequest();
            else
                LeaveFor(SCENE_TITLE);
        }
    }
    // Once a choice has changed the state, this frame draws nothing.
    if (m_nState != PAUSE_MENU) return;
    DrawStage(true);
    if (DDIsRunning()) m_Menu.Draw(DDBackBufferSurface(), kPauseFirstMessage, entries, kPauseMenuTop);
}

bool cStageScene::RankingOn() const { return m_Manager.m_bRankingOn != 0 && !CurrentPlay().m_bFromEditor; }

// Each extra life adds one life left, capped at kMaxLives, with its sound and a 30-frame message.
// Example: one below the cap with two extra lives reaches the cap on the first and stays there on
// the second. A close request stops the loop, leaving the remaining lives unadded.
void cStageScene::StageClear() {
    StageServices().PlaySystemSound(SE_CLEAR);
    m_Clear = ClearBookkeeping(m_World, SystemData(), {RankingOn(), m_Manager.m_nPlayMode}, RankingNow());
    m_nClearCounter = 0;
    m_bRegistered = false;
    cProgress& progress = m_World.m_Progress;
    for (int life = 0; life < m_Clear.nExtraLives; ++life) {
        progress.m_nLivesLeft = std::min(kMaxLives, progress.m_nLivesLeft + 1);
        StageServices().PlaySystemSound(SE_EXTRA_LIFE);
        if (!ShowExtraLife()) {
            AppServices().PostCloseRequest();
            return;
        }
    }
}

// The pop-up is added once; the sub-loop then draws still frames while framesLeft stays above 0,
// so exactly 30 frames unless the program closes.
bool cStageScene::ShowExtraLife() {
    int framesLeft = kExtraLifeFrames;
    AddPopup(m_World, MESSAGE_LIFE, 0, 0, 0, true);
    return RunStageSubLoop(m_bQuitRequested, [&] {
        --framesLeft;
        DrawStillFrame();
        return framesLeft > 0;
    });
}

// The request is copied before the loop starts. The loop is told whether button 1 is already held,
// so a held button must be released and pressed again.
void cStageScene::Stop(cStageWorld& world) {
    const sWaitRequest request = world.m_Wait;
    cWaitLoop loop(request, ButtonOneHeld());
    // Cut short by a close request, the stage's next frame finds its quit
    // flag and asks again.
    RunStageSubLoop(m_bQuitRequested, [&] {
        switch (loop.Frame(GameInput().Player(0).m_Word)) {
        // Only a press plays the wait's end sound and masks buttons; a timed-out wait ends
        // silently.
        case eWaitStep::Pressed:
            StageServices().PlaySystemSound(WaitEndSound(request.nKind));
            m_bHoldButtons = true;
            return false;
        case eWaitStep::Elapsed:
            return false;
        case eWaitStep::Still:
            break;
        }
        DrawStillFrame();
        return true;
    });
}

void cStageScene::RegisterRanking() {
    // The flag is set before anything else, so F3 and the leaving press cannot register the same
    // clear twice.
    if (m_bRegistered) return;
    m_bRegistered = true;
    const cOption& option = UserOption();
    cProgress& progress = m_World.m_Progress;
    if (RegistrationTypesName(option.m_nRankingMode)) StageServices().EnterRankingName();
    // The name entered just now for typed-name modes, otherwise the option's fixed ranking name.
    const std::string& name = RegistrationTypesName(option.m_nRankingMode) ? progress.m_szName : option.m_szRankingName;
    StageServices().PlaySystemSound(SE_RANKING_ENTERED);
    cRankingSet& ranking = RankingNow();
    // Only genres where this clear earned a position and that exist in the ranking set get an
    // entry.
    for (int genre = 0; genre < kRankingGenreCount; ++genre)
        if (m_Clear.anRankPos[size_t(genre)] >= 0 && ranking.m_aGenre.InRange(genre))
            InsertRank(ranking.m_aGenre.Items()[size_t(genre)], name, m_Clear.anValue[size_t(genre)]);
    SaveRanking(ranking, m_Manager.m_nPlayMode, progress.m_szStageFile);
    if (!ShowRanking()) AppServices().PostCloseRequest();
}

// The new ranking over the still stage, the new entry marked, until button
// 1 is pressed anew; V turns to the next genre when there is more than one.
bool cStageScene::ShowRanking() {
    const cSystemData& system = SystemData();
    const int mode = m_Manager.m_nPlayMode;
    cProgress& progress = m_World.m_Progress;
    NextRankingGenre(progress, system, mode, 0);
    cWaitLoop key({WAIT_GAME, 0, true, 0}, ButtonOneHeld());
    // The V key's state at entry counts as already held, so holding V when the display opens does
    // not switch genres.
    bool switchHeld = FrameDevices().IsKeyDown(kGenreKey);
    return RunStageSubLoop(m_bQuitRequested, [&] {
        if (key.Frame(GameInput().Player(0).m_Word) == eWaitStep::Pressed) {
            StageServices().PlaySystemSound(SE_DECIDE);
            m_bHoldButtons = true;
            return false;
        }
        const bool switchDown = FrameDevices().IsKeyDown(kGenreKey);
        // Switches on V's press edge only, and only when at least two genres are ranked.
        if (switchDown && !switchHeld && RankedGenres(system, mode) >= 2) {
            NextRankingGenre(progress, system, mode, 1);
            StageServices().PlaySystemSound(SE_RANKING_GENRE);
        }
        switchHeld = switchDown;
        DrawStillFrame();
        sRankingView view;
        view.pSet = &RankingNow();
        view.nGenre = progress.m_nRankingGenre;
        // The genre is clamped before indexing, so an out-of-range genre highlights the first or
        // last genre's position.
        view.nHighlight = m_Clear.anRankPos[size_t(std::clamp(view.nGenre, 0, kRankingGenreCount - 1))];
        view.nPlayMode = mode;
        view.bEnglish = SystemIni().m_Ini.English != 0;
        if (DDIsRunning())
            DrawRanking(DDBackBufferSurface(), (640 - kRankingWindowWidth) / 2, (480 - kRankingWindowHeight) / 2,
                        view, system);
        return true;
    });
}

void cStageScene::LeaveAfterClear() {
    cCurrentPlay& play = CurrentPlay();
    sClearedPlay cleared;
    cleared.nTitleAction = m_Manager.m_nTitleAction;
    cleared.bTestPlay = play.m_bTestPlay;
    cleared.nNextArea = m_World.m_nNextArea;
    cleared.pWorldMap = &WorldMap();
    // The stage and its path in the play in progress change only when the file loads; on failure
    // the lambda returns false.
    cleared.loadStage = [&play](const std::string& file) {
        if (!LoadStageFile(play.m_Stage, file, true, PlayLoadRules(play), &play.m_Pristine)) return false;
        play.m_szStagePath = file;
        return true;
    };
    LeaveFor(NextAfterClear(m_World, cleared, SystemData(), StageServices().StageMusicNow()));
}

// An automatic stage takes no pause, hot keys or F3 and leaves by itself once ready. Otherwise a
// press before the screen is ready does nothing.
void cStageScene::ClearScreen() {
    const cStageData& stage = m_World.m_Stage;
    const bool automatic = stage.m_bAutoAdvance != 0;
    const int mode = UserOption().m_nRankingMode;
    if (m_nSubState == 0) {
        m_Menu.Open(0);
        m_nSubState = 1;
    }
    // The menu is read every frame, even before the screen is ready.
    const bool pressed = m_Menu.Read(0) == cStageMenu::DECIDE;
    if (!automatic) {
        if (PauseOnSpace()) return;
        CheckReplayHotKeys(FrameDevices(), IsReplay(), SystemData().m_bReplaySaveOn != 0);
        if (RegistrationOnKey(mode) && m_Clear.bRanked && FrameDevices().IsKeyDown(kRegisterKey)) RegisterRanking();
    }
    m_nClearCounter = stage.m_bClearBanner ? m_nClearCounter + kClearCounterStep : kClearCounterReady;
    const bool ready = m_nClearCounter >= kClearCounterReady;
    if (ready && automatic) {
        LeaveAfterClear();
    } else if (ready && pressed) {
        // Modes that register by themselves do so on the press that leaves. F3 modes only play the
        // decide sound, leaving without registering if F3 was never pressed.
        if (m_Clear.bRanked && !RegistrationOnKey(mode))
            RegisterRanking();
        else
            StageServices().PlaySystemSound(SE_DECIDE);
        LeaveAfterClear();
    }

    DrawStage();
    if (!DDIsRunning()) return;
    DDSURFACEDATA* dst = DDBackBufferSurface();
    DDSURFACEDATA* word = &SystemSurface(kEntryWord);
    if (stage.m_bClearBanner && m_nClearCounter < kClearBannerWhole) {
        // Strips slide in from both sides, alternately.
        const int offset = kClearBannerWhole - m_nClearCounter;
        const int strip = 32 / kClearBannerStrips;
        for (int i = 0; i < kClearBannerStrips; ++i)
            DDBlt(dst, 256 + (i % 2 ? -offset : offset), 192 + strip * i, 128, strip, word, 0, 64 + strip * i,
                  BLT_TRANSPARENT);
    } else if (stage.m_bClearBanner) {
        DDBlt(dst, 256, 192, 128, 32, word, 0, 64, BLT_TRANSPARENT);
    }
    // Rank lines appear only once the screen is ready, on a stage that waits for a press, with
    // rankings kept.
    if (!ready || automatic || !RankingOn()) return;
    int line = 0;
    for (int genre = 0; genre < kRankingGenreCount; ++genre) {
        const int pos = m_Clear.anRankPos[size_t(genre)];
        // A negative position means no rank in that genre; positions are shown counting from 1.
        if (pos < 0) continue;
        SystemFont(1).DrawTextF(dst, 336, 224 + 16 * line++, "%s %d", SystemMessage(kGenreTitleMessage + genre).c_str(),
                                pos + 1);
    }
    // The notice stays until F3 registers this clear.
    if (m_Clear.bRanked && RegistrationOnKey(mode) && !m_bRegistered) DrawCentredMessage(dst, kRankNoticeMessage, 456);
}

void cStageScene::RetryMenu() {
    if (m_nSubState == 0) {
        m_Menu.Open(RETRY_AGAIN);
        m_nSubState = 1;
    } else if (m_Menu.Read(2) == cStageMenu::DECIDE) {
        StageServices().PlaySystemSound(SE_DECIDE);
        // Again restarts the stage in place without new music, keeping the progress the life rule
        // left.
        if (m_Menu.Cursor() == RETRY_AGAIN) {
            Restart(false);
            return;
        }
        // The return flag goes with the progress to the world map scene.
        m_World.m_Progress.m_bReturnPending = 1;
        LeaveFor(SCENE_WORLD_MAP);
        return;
    }
    DrawStage();
    if (DDIsRunning()) m_Menu.Draw(DDBackBufferSurface(), kRetryFirstMessage, 2, kRetryMenuTop);
}

void cStageScene::GameOver() {
    if (PauseOnSpace()) return;
    if (m_nSubState == 0) {
        m_Menu.Open(0);
        m_nSubState = 1;
    } else if (m_Menu.Read(0) == cStageMenu::DECIDE) {
        StageServices().PlaySystemSound(SE_DECIDE);
        LeaveFor(SCENE_TITLE);
    }
    DrawStage();
    if (m_World.m_Stage.m_bGameOverBanner && DDIsRunning())
        DDBlt(DDBackBufferSurface(), 248, 224, 144, 32, &SystemSurface(kEntryWord), 0, 96, BLT_TRANSPARENT);
}

void cStageScene::Leave() {
    if (!m_World.m_bSetupFailed) DrawStage();
    // The stage keeps drawing while the fade-out runs, and the handler returns each frame until
    // the fade is complete.
    if (!SceneFade().Out(m_Manager.m_nFadeStep)) return;
    // The next scene composes in the back buffer itself.
    DDSetVirtualBackBuffer(false);
    DDClearPal(DDBackBufferSurface(), kBackgroundPalette);
    // A single free stage (no series) is played again from a fresh start.
    const cCurrentPlay& play = CurrentPlay();
    // Only a single free stage outside a series is reloaded, and not while closing; a failed
    // reload closes the program.
    if (m_Manager.m_nTitleAction == kTitleActionFree && !play.m_Progress.m_bSeries && !m_bQuitRequested &&
        !StageServices().ReloadFreeStage(play.m_Progress.m_szStageFile, play.m_bTestPlay))
        AppServices().PostCloseRequest();
    m_Manager.m_nFrameRate = 60;
    // -1 matches no eState index, so no state handler is chosen for it.
    m_nState = -1;
    FinishLeave();
}
