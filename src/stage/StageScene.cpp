#include "stage/StageScene.h"

#include "core/AppServices.h"
#include "core/Clock.h"
#include "data/CurrentPlay.h"
#include "data/Database.h"
#include "data/SystemData.h"
#include "gfx/Blit.h"
#include "gfx/CellText.h"
#include "gfx/Palette.h"
#include "gfx/RenderDevice.h"
#include "gfx/SystemSurfaces.h"
#include "input/FrameDevices.h"
#include "input/InputState.h"
#include "input/Replay.h"
#include "input/ReplayHotKeys.h"
#include "stage/StageDraw.h"
#include "stage/StageFrame.h"
#include "stage/StageLogs.h"
#include "stage/StageRules.h"
#include "stage/StageServices.h"

namespace {

std::atomic<cStageScene*> g_pCurrentStage{nullptr};

constexpr int kPauseKey = 0x20;  // Space, read directly: not part of the key configuration
constexpr int kTitleActionReplay = 4;
constexpr int kBannerFrames = 79;
constexpr int kEntryWord = 51;
constexpr int kBackgroundPalette = 16;

}  // namespace

cStageScene* CurrentStageScene() { return g_pCurrentStage.load(); }

cStageScene::cStageScene(cSceneManagerData& manager, cStageRules* rules)
    : cScene(manager, SCENE_STAGE),
      m_Rules(rules ? *rules : DefaultStageRules()),
      m_World(CurrentPlay().m_Stage, CurrentPlay().m_Progress) {
    // A fresh scene that is neither recorded nor replayed plays on this seed.
    m_World.m_dwSeed = CurrentPlay().m_FixedSeed.value_or(Clock().NowMs());
    m_lpfnState.resize(STATE_COUNT);
    m_lpfnState[FADE_IN] = [this] { FadeIn(); };
    m_lpfnState[START_DISPLAY] = [this] { StartDisplay(); };
    m_lpfnState[PLAY] = [this] { Play(); };
    for (int state : {PAUSE_MENU, CLEAR, RETRY_MENU, GAME_OVER}) m_lpfnState[state] = [this] { EndState(); };
    m_lpfnState[LEAVE] = [this] { Leave(); };
    g_pCurrentStage = this;
}

cStageScene::~cStageScene() {
    cStageScene* self = this;
    g_pCurrentStage.compare_exchange_strong(self, nullptr);
}

bool cStageScene::IsReplay() const { return m_Manager.m_nTitleAction == kTitleActionReplay; }

bool cStageScene::IsEditorTestPlay() const { return CurrentPlay().m_bTestPlay && CurrentPlay().m_bFromEditor; }

sStageStart cStageScene::StartInfo() const {
    const cCurrentPlay& play = CurrentPlay();
    sStageStart start;
    start.bReplay = IsReplay();
    start.bRecording = SystemData().m_bReplaySaveOn != 0 && !start.bReplay;
    start.bTestPlay = play.m_bTestPlay;
    start.bKeepTestFlows = play.m_bFromEditor || SystemData().m_bTestFlowsOn != 0;
    start.szReplayPath = play.m_szReplayPath;
    start.pPristine = &play.m_Pristine;
    start.nowMs = Clock().NowMs();
    start.fixedSeed = play.m_FixedSeed;
    return start;
}

bool cStageScene::Restart(bool bNewMusic) {
    const bool ok = SetStage(m_World, m_Rules, StartInfo(), true, bNewMusic);
    m_Manager.m_nFrameRate = m_World.m_nFrameRate;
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
    if (IsReplay()) return;
    cCurrentPlay& play = CurrentPlay();
    cProgress& progress = play.m_Progress;
    progress.m_nLivesLeft = progress.m_nLives;
    progress.m_nScore = progress.m_nTotal = 0;
    progress.m_nTimeTotal = progress.m_nClearTimeTotal = progress.m_nHpTotal = progress.m_nSpTotal = 0;
    progress.m_bCarryStored = 0;
    ResetReplayRecordings();
    if (play.m_bTestPlay) progress.m_nStageNo = 1;
    const bool unlimited = play.m_bTestPlay || progress.m_nLivesLeft == kInfiniteLives;
    if (!unlimited && progress.m_nLivesLeft > 0) --progress.m_nLivesLeft;
}

void cStageScene::Enter() {
    const bool fromStage = m_Manager.m_nPrevScene == SCENE_STAGE;
    m_Backgrounds.Load(CurrentPlay().m_Stage.m_Backgrounds);
    if (!LoadStageSystemImages(fromStage)) {
        m_World.m_bSetupFailed = true;
        AppServices().PostCloseRequest();
        return;
    }
    if (!fromStage) {
        m_Images.Load(Database());
        StartNewRun();
    }
    SetStage(m_World, m_Rules, StartInfo(), fromStage, true);
    m_Manager.m_nFrameRate = m_World.m_nFrameRate;
    m_nSubState = 0;
}

void cStageScene::DrawStage(bool bPause) {
    UpdateStageDrawing(m_World, m_Backgrounds);
    if (!DDIsRunning()) return;
    sStageDrawOptions options;
    options.bPauseBackgroundOnly = bPause && SystemData().m_nSetting03 != 0;
    options.bTestPlay = CurrentPlay().m_bTestPlay;
    options.bFromEditor = CurrentPlay().m_bFromEditor;
    RenderStage(DDBackBufferSurface(), m_World, m_Backgrounds, options);
}

void cStageScene::FadeIn() {
    if (!m_World.m_bSetupFailed) DrawStage();
    if (m_Fade.StepIn(m_Manager.m_nFadeStep)) m_nState = START_DISPLAY;
}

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
    m_World.m_anStartCounter.fill(0);
    m_nState = PLAY;
}

bool cStageScene::TakeInput() {
    cPlayerInput& input = GameInput().Player(0);
    INPUTWORD& word = input.m_Word;
    if (IsReplay()) {
        ClearDirections(word);
        ClearButtons(word);
        if (g_ReplayNow.ReplayNext(word.dirBits, word.buttons) != 0) {
            Restart(true);
            m_nState = START_DISPLAY;
            return false;
        }
    } else {
        if (m_World.m_pHero && m_World.m_pHero->m_bLockMove) ClearDirections(word);
        if (m_World.m_pHero && m_World.m_pHero->m_bLockButtons) ClearButtons(word);
        if (word.buttons == 0)
            m_bHoldButtons = false;
        else if (m_bHoldButtons)
            ClearButtons(word);
    }
    input.UpdateHistory();
    input.UpdateRawRing();
    if (!IsReplay() && SystemData().m_bReplaySaveOn) g_ReplayNow.ReplayAppend(word.dirBits, word.buttons);
    return true;
}

void cStageScene::Play() {
    if (m_bQuitRequested) {
        AppServices().PostCloseRequest();
        return;
    }
    if (m_World.m_bSetupFailed) return;
    if (FrameDevices().IsKeyDown(kPauseKey)) {
        StageServices().PlaySystemSound(SE_PAUSE);
        m_nPauseState = m_nState;
        m_nPauseSubState = m_nSubState;
        m_nSubState = 0;
        m_nState = PAUSE_MENU;
        return;
    }
    if (CheckReplayHotKeys(FrameDevices(), IsReplay(), SystemData().m_bReplaySaveOn != 0) != 0) return;
    ++m_World.m_nStageFrame;
    if (!TakeInput()) return;

    const sFrameOutcome outcome = RunFrameSteps(m_World, m_Rules);
    WriteStageLogs(m_World, m_nState);
    switch (outcome.end) {
    case eFrameEnd::Draw:
        DrawStage();
        if (m_World.m_pHero && m_World.m_pHero->m_bDead) AfterHeroDeath();
        break;
    case eFrameEnd::Cleared:
        m_nState = CLEAR;
        break;
    case eFrameEnd::HeroDied:
        break;
    }
}

// Until the hero's death animation and the retry rules exist, the death has
// played out by the next drawn frame: a replay starts over, a play ends.
void cStageScene::AfterHeroDeath() {
    if (IsReplay()) {
        CurrentPlay().m_Progress = m_World.m_RetrySnapshot;
        Restart(true);
        m_nState = START_DISPLAY;
        return;
    }
    LeaveFor(SCENE_TITLE);
}

void cStageScene::EndState() {
    if (!m_World.m_bSetupFailed) DrawStage(m_nState == PAUSE_MENU);
    LeaveFor(SCENE_TITLE);
}

void cStageScene::Leave() {
    const bool done = m_Fade.StepOut(m_Manager.m_nFadeStep);
    if (!m_World.m_bSetupFailed) DrawStage();
    if (!done) return;
    DDClearPal(DDBackBufferSurface(), kBackgroundPalette);
    m_Manager.m_nFrameRate = 60;
    m_nState = -1;
    FinishLeave();
}
