#pragma once
// The run-time objects of a stage: characters (the hero and computer
// characters, block characters among them), items and shots. Positions are
// dots of the runtime map (the 10-block margin included); velocities are
// dots per sub-step. Objects are known by their id, never by address, so
// that a reference to an object that has gone simply finds nothing.
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "data/AnimePlayer.h"
#include "data/PaletteRecords.h"
#include "flow/FlowRun.h"
#include "stage/EffectState.h"

class cMapCell;

inline constexpr int kCollisionGroups = 8;
inline constexpr int kHeroId = 0;
inline constexpr int kNoObject = -1;
inline constexpr int kUnlimitedLifetime = INT_MAX;
inline constexpr int kCharaVars = 9;  // "キャラ変数" 1..8 (entry 0 unused)

// An absolute rectangle, edges included (x2 = x1 + width - 1).
struct sBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool Overlaps(const sBox& other) const {
        return x1 <= other.x2 && other.x1 <= x2 && y1 <= other.y2 && other.y1 <= y2;
    }
};

// A box kept as an offset from the body's top-left and a size.
struct sBoxShape {
    int dx = 0, dy = 0, w = 0, h = 0;
    sBox At(double x, double y) const {
        sBox box;
        AtX(x, box);
        AtY(y, box);
        return box;
    }
    // One axis of the box at x (or y).
    void AtX(double x, sBox& box) const {
        box.x1 = x + dx;
        box.x2 = x + dx + w - 1;
    }
    void AtY(double y, sBox& box) const {
        box.y1 = y + dy;
        box.y2 = y + dy + h - 1;
    }
};

enum eSide : int { SIDE_LEFT = 0, SIDE_RIGHT = 1, SIDE_UP = 2, SIDE_DOWN = 3 };

// The small HP or SP gauge shown over a character after a change: frames
// left, the bar in dots (0..50), the change still shown (dots, negative for
// a loss) and what the change loses per frame.
struct sGauge {
    int nFrames = 0;
    int nBar = 0;
    double dChange = 0;
    double dShrink = 0;
    bool bFresh = false;  // started since the last drawn frame: shown once before it counts down
};

// How often the box of a watched character has changed, in every world
// (see BlockCharaContact.h): boxes filed at the same count are still good.
void NoteWatchedBoxChange();
uint64_t WatchedBoxChanges();

class cStageObject {
public:
    virtual ~cStageObject() = default;

    int m_nId = kNoObject;
    double m_dX = 0, m_dY = 0;
    double m_dVX = 0, m_dVY = 0;
    int m_nZ = 0;  // drawing pass
    bool m_bActive = false;
    bool m_bOnScreen = false;
    // Its appearance conditions have held once (a once-entry stays active).
    bool m_bCondMet = false;
    int m_nLifetime = kUnlimitedLifetime;  // sub-steps left
    // Taken out of the stage; it takes part in nothing more.
    bool m_bRemoved = false;
};

class cItem : public cStageObject {
public:
    cItemRecord m_Record;
    int m_nPickup = 0;  // 0 taken away, 1 stays, 2 never picked up
    bool m_bTaken = false;
    int m_nWidth = 32, m_nHeight = 32;
    sBoxShape m_ShapeBox;
    sBox m_Box;
    void UpdateBoxes() { m_Box = m_ShapeBox.At(m_dX, m_dY); }
};

// An animation a flow runs on a character over its base animation: a
// lead-in timed to end as its command starts (bTimed, with the frames it
// has left and the command's time), or one "アニメの実行" started (left 0);
// tagged with the serial of the flow that started it.
struct RUNANIME {
    cAnimePlayer player;  // one animation, number 0: its own copy of the Anime entry
    bool m_bTimed = false;
    int32_t m_nRemain = 0;
    int32_t m_nCmdTime = 0;
    int32_t m_nTag = 0;
    bool m_bPaused = false;
};

class cChara : public cStageObject {
public:
    // The record the character was made from, with its own copy of the flows.
    cCharaRecord m_Record;
    int m_nPalette = 0;  // its entry in the stage's character palette

    int m_nPlayerNo = 0;  // the hero's player number; 0 for computer characters
    bool m_bComputer = true;
    bool m_bBlockChara = false;
    // Its box changes are counted (WatchedBoxChanges()): set on the block
    // characters the world files for block contact, and kept.
    bool m_bBoxWatched = false;
    bool m_bFlying = false;
    bool m_bScrollSync = false;  // moves with the auto-scroll
    int m_nGroup = 0;
    int m_nGiant = 1;  // linear size factor 1..10
    int m_nDir = 0;    // facing: 0 left, 1 right

    int m_nHP = 0, m_nSP = 0, m_nMaxHP = 0, m_nMaxSP = 0;
    bool m_bDead = false;
    // Its death animation has played out (or it had none): a dead hero's
    // stage moves on to the retry rules, a dead character may be dropped.
    bool m_bDeathPlayed = false;
    // The character effect it is drawn with, and the state the frame being
    // drawn shows.
    EFFECTSTATE m_Effect, m_EffectShown;
    bool m_bMarkedForRemoval = false;
    // Where the activation left it: in its active range, and present (it
    // acts and moves). A character that stays active once it was present
    // counts as in range anywhere from then on.
    bool m_bInRange = false;
    bool m_bPresent = false;
    bool m_bWasPresent = false;

    // Body (against blocks and the screen) and the three hit boxes.
    int m_nWidth = 0, m_nHeight = 0;
    int m_nDrawOffsetX = 0, m_nDrawOffsetY = 0;  // body position within the picture cell
    double m_dX2 = 0, m_dY2 = 0;
    sBoxShape m_ShapeBody, m_ShapeShot, m_ShapeItem;
    sBox m_boxBody, m_boxShot, m_boxItem;
    sBox m_ScreenBox;  // relative to the view, draw offset included

    // Movement (dots per sub-step).
    double m_dInertiaX = 0, m_dInertiaY = 0;
    double m_dFriction = 0;  // inertia worn off per sub-step
    bool m_bFrictionX = true, m_bFrictionY = true;
    double m_dImpulseX = 0, m_dImpulseY = 0;  // knock-back; replaces the velocity while non-zero
    double m_dPrevImpulseY = 0;
    bool m_bKnockedBack = false;  // no jump until it lands
    bool m_bNoGravity = false;    // set by "移動の無効化" in every sub-step it runs
    bool m_bMoved = false;        // a movement command moved it in this sub-step
    int m_nFlyHit = 0;  // while flying: 0 passes blocks, 1 stops at them, 2 dies at them
    int m_nFlyGrace = 0;
    std::array<bool, 4> m_abBlocked{};  // LRUD of this sub-step
    double m_dPrevX = 0, m_dPrevY = 0;
    sBox m_PrevBox;
    bool m_bPushed = false;  // pushed sideways by a block character this sub-step

    // Status flags besides flying, giant and scroll sync.
    bool m_bVanished = false;
    bool m_bTransparent = false;
    bool m_bFixedFacing = false;
    int m_nInvincible = 0;  // 0 off, 1 no damage, 2 shots pass through

    // Jumping.
    bool m_bJumping = false, m_bFalling = false, m_bJumpEnded = false, m_bNoJump = false;
    bool m_bSecondJump = false;
    int m_nJumpHold = 0;  // sub-steps the jump key has been held
    bool m_bJumpCommand = false;  // a jump command ran in this sub-step

    // Terrain: the cell under the feet after the last vertical test, the
    // current floor, sub-steps without ground, the side of the
    // last wall (0 left, 1 right), and the running floor effect.
    const cMapCell* m_pFloor = nullptr;
    const cMapCell* m_pFloorNow = nullptr;
    int m_nFallCount = 0;
    int m_nWallSide = 0;
    // The side of the last block or block character it met (eSide; -1
    // before any), and a wall met in the last sub-step: a walker that turns
    // at walls turns once for it. A block character's wall also leaves its
    // id and x then, so the walker can allow for how it moved since.
    int m_nBlockSide = -1;
    bool m_bWallBounce = false;
    int m_nBounceChara = kNoObject;
    double m_dBounceCharaX = 0;
    int m_nEffectTimer = 0;
    int m_nEffectKind = 0;
    double m_dEffectValue = 0;

    // Riding: the platform (by id), its x and the vertical offset to it at
    // the last sub-step; and the character riding on this one this frame.
    int m_nPlatform = kNoObject;
    double m_dPlatformX = 0, m_dPlatformOffsetY = 0;
    int m_nRiddenBy = kNoObject;

    int m_nInvTimer = 0;  // sub-steps of invincibility after a hit
    std::vector<std::pair<int, int>> m_lstHitBy;  // (attacker id, sub-steps left)
    sGauge m_HpGauge, m_SpGauge;
    // The character whose command made this one, and the one its commands
    // aim at ("ターゲット"); kNoObject when none.
    int m_nCreator = kNoObject;
    int m_nTarget = kNoObject;
    std::vector<int> m_anTargetedBy;  // the characters whose target this one is
    // The centre of its body where it was placed (summoned: where it
    // appeared); movements measured from the placement start there.
    double m_dPlacedX = 0, m_dPlacedY = 0;
    // A warp to a screen point holds its box there (left, top on the view)
    // until its next movement or warp; the hero's hold lasts one frame.
    bool m_bScreenLock = false;
    double m_dLockX = 0, m_dLockY = 0;
    // The copy of a placed item it carries (given to the hero when it dies).
    std::unique_ptr<cItem> m_pCarried;

    // Its flows as they run, in the order of m_Record.m_aFlow, and what the
    // scheduler keeps for them: the serial counter, the level of its
    // commands, the exclusion groups (busy, started this frame, to be
    // released at the end of its flow run), the pending deletions and
    // releases, and the hero's item commands that change its flows, kept
    // until its next flow run (copies: the item may be gone by then).
    std::vector<cFlowRun> m_aFlowRun;
    int m_nFlowSerial = 0;
    int m_nLevel = 0;
    std::array<uint8_t, kFlowGroups> m_abGroupBusy{}, m_abGroupStarted{}, m_abGroupRelease{};
    bool m_bFlowDeletePending = false;
    bool m_bGroupReleasePending = false;
    std::vector<cEdCommand> m_lstDeferredCommand;
    cVector<int32_t> m_anVar = cVector<int32_t>(kCharaVars);

    // Animation: the base player with the animations of the base set, the
    // set's number and its cell offsets (invincible, block character,
    // flying), the running animations in list order, and the cell of the
    // picture drawn in this frame.
    cAnimePlayer m_BaseAnime;
    int m_nAnimeSet = 0;
    std::array<int32_t, 3> m_anSetCell{};
    std::vector<RUNANIME> m_lstRunAnime;
    int m_nDrawnCell = 0;

    // Recomputes the corners and the boxes after a move. Every change of a
    // character's position or size ends with this call. Inline: it follows
    // every move, which leaves the position just written in registers.
    void UpdateBoxes() {
        UpdateBoxesX();
        UpdateBoxesY();
    }
    // After a move along one axis: that axis's corner and boxes. The other
    // axis's are as the last update left them, which is what a whole update
    // would make of them again.
    void UpdateBoxesX() { UpdateBoxesOn(m_dX, m_nWidth, m_dX2, &sBoxShape::AtX); }
    void UpdateBoxesY() { UpdateBoxesOn(m_dY, m_nHeight, m_dY2, &sBoxShape::AtY); }
    // One axis of the update: the far corner at dEnd and the boxes by at.
    void UpdateBoxesOn(double dPos, int nSize, double& dEnd, void (sBoxShape::*at)(double, sBox&) const) {
        dEnd = dPos + nSize - 1;
        (m_ShapeBody.*at)(dPos, m_boxBody);
        (m_ShapeShot.*at)(dPos, m_boxShot);
        (m_ShapeItem.*at)(dPos, m_boxItem);
        if (m_bBoxWatched) NoteWatchedBoxChange();
    }
    bool Alive() const { return !m_bDead && !m_bRemoved; }
    // Its centre remembered as where it was placed.
    void NotePlacement();
};

// A character's centre (integer halves of its size).
inline double CentreX(const cChara& chara) { return chara.m_dX + chara.m_nWidth / 2; }
inline double CentreY(const cChara& chara) { return chara.m_dY + chara.m_nHeight / 2; }
inline void cChara::NotePlacement() {
    m_dPlacedX = CentreX(*this);
    m_dPlacedY = CentreY(*this);
}

// The picture of a taken item rising over the hero: its sheet kind,
// number and cell, and the frames it has left to show.
class cPlayer : public cChara {
public:
    cPlayer() { m_bComputer = false; }
    int m_nPrevDir = 0;
    bool m_bLockMove = false;
    bool m_bLockButtons = false;
    // The block event under the hero: sub-steps until it may fire again and
    // the cell it stood on.
    int m_nEventCooldown = 0;
    const cMapCell* m_pEventCell = nullptr;
    // The items that stay when taken and that it touches now (ids): each is
    // taken once per contact.
    std::vector<int> m_anTouchedItem;

    // The four rectangles the stage may show over the hero (0 body, 1 box
    // against characters, 2 against shots, 3 pick-up box), those shown,
    // in drawing order: the larger first, so that none hides a smaller one.
    struct sBoxRect {
        int nBox = 0;
        int nShow = 0;    // 1 filled, 2 outline only
        int nColour = 0;  // 0 red .. 6 black, 7 rainbow
    };
    std::vector<sBoxRect> m_aBoxRect;
};

class cNpc : public cChara {};

// Where a shot's trajectory stands (its kind and parameters are set at
// creation; the rest is the trajectory's own state).
struct sShotPath {
    int nKind = 0;  // "直進" .. "落下"
    int anParam[3] = {0, 0, 0};
    double dSpeed = 0;  // v: dots per sub-step
    int nCount = 0;     // sub-steps since creation (0: the creation sub-step)
    bool bDone = false;
    int nTarget = kNoObject;  // the owner's target when the shot was made
    int nGroup = 0;           // the group a nearest-character path looks in
    bool bWaveStarted = false;
    double dWaveUX = 0, dWaveUY = 0;
    double dWaveT = 0;
    // The wave's own velocity, and what it last gave the shot's inertia (a
    // component that just changed sign moves nothing for one sub-step).
    double dWaveVX = 0, dWaveVY = 0;
    double dWaveGivenX = 0, dWaveGivenY = 0;
};

// Where a sword strike stands in its sword type's frames.
struct sSwordStrike {
    int nSwordType = 0;
    int nFrame = 0;      // the frame shown
    int nFrameLeft = 0;  // sub-steps left of it
    int nSize = 1;       // the cEdShot size
};

class cShot : public cStageObject {
public:
    int m_nGroup = 0;
    int m_nOwner = kNoObject;
    int m_nWidth = 16, m_nHeight = 16;
    sBox m_Box;
    bool m_bEnded = false;
    bool m_bMoving = true;  // a sword strike does not move
    int m_nDir = 1;         // facing of a strike: 0 left, 1 right
    int m_nKeepArea = 3;  // which of the stage's keep areas applies

    // What it does to a character it hits.
    int m_nPower = 0;
    int m_nImpact = 0;
    int m_nHitEffect = 0;  // Effect database entry shown at the hit, 0 none
    // On a hit it goes on (1) or disappears (anything else), through
    // characters and through block characters.
    int m_nPierceChara = 0, m_nPierceBlockChara = 0;
    std::vector<int> m_anHitChara;  // ids of the characters it hit and goes on through
    // The item given to the hero on every hit: palette (0 none, 1 common,
    // 2 stage) and entry.
    int m_nBonusPalette = 0, m_nBonusIndex = 0;
    // Against the shots of other groups: a cancellable shot meeting one
    // disappears unless it is the stronger.
    bool m_bCancellable = false;
    int m_nCancelStrength = 0;

    // What the shot settings give it at creation (see Shots.h).
    std::shared_ptr<const cEdShot> m_pDef;
    int m_nLevel = 0;  // its volley step
    int m_nImage = 0;
    bool m_bHidden = false;
    int m_nSize = 1;  // half blocks
    // The box's place in its picture cell (16 x size dots square).
    int m_nDrawOffsetX = 0, m_nDrawOffsetY = 0;
    double m_dInertiaX = 0, m_dInertiaY = 0;  // its own motion; each sub-step's velocity is base + inertia
    bool m_bFlying = true;
    bool m_bScrollSync = false;
    int m_nRange = -1;  // sub-steps until its range is covered; -1: no range
    bool m_bStopAtRange = false;
    bool m_bPassBlocks = false;
    bool m_bAccelerate = false;
    double m_dAccelX = 0, m_dAccelY = 0;  // gained per sub-step
    std::array<int, 5> m_anStoredSetting{};  // setting20, 24, 26, 48, 59: kept, never read
    sShotPath m_Path;
    sSwordStrike m_Strike;

    void UpdateBoxes() { m_Box = {m_dX, m_dY, m_dX + m_nWidth - 1, m_dY + m_nHeight - 1}; }
};
