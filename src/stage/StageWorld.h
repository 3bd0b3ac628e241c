#pragma once
// Everything a stage frame changes: the runtime map, the hero and the other
// objects by id, the camera, the timers and counters and the stage's one
// random generator. The rules (set-up, frame, camera, contact, hits...)
// live beside it, one concern per file; the logs are written from it alone.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/GameRandom.h"
#include "data/Progress.h"
#include "data/StageData.h"
#include "stage/BlockCharaContact.h"
#include "stage/ObjectList.h"
#include "stage/EffectState.h"
#include "stage/GameWait.h"
#include "stage/RunningEffects.h"
#include "stage/ScreenColor.h"
#include "stage/ScrollAxis.h"
#include "stage/ShownPictures.h"
#include "stage/SightMask.h"
#include "stage/StageMessage.h"
#include "stage/StageMap.h"
#include "stage/StageObjects.h"

class cCommandTable;

inline constexpr int kGroupTouchBytes = 60;
inline constexpr int kSummonCounters = 255;

// The three removal options: which kinds leave outside their keep areas.
enum eRemovalKind : int { REMOVE_CHARAS = 0, REMOVE_BLOCK_CHARAS = 1, REMOVE_ITEMS = 2 };
// The stage's keep areas, in their stored order.
enum eKeepArea : int { KEEP_CHARAS = 0, KEEP_BLOCK_CHARAS = 1, KEEP_ITEMS = 2, KEEP_SHOTS = 3, KEEP_SHOTS_2 = 4 };

enum eStageResult : int { RESULT_RUNNING = 0, RESULT_CLEAR = 1, RESULT_HERO_DEATH = 2 };

class cStageWorld {
public:
    cStageWorld(cStageData& stage, cProgress& progress) : m_Stage(stage), m_Progress(progress) {}

    cStageData& m_Stage;     // the working copy
    cProgress& m_Progress;   // lives, scores, variables

    cGameRandom m_Random;
    std::array<cScrollAxis, 2> m_Scroll;  // 0 horizontal, 1 vertical
    cStageMap m_Map;

    std::unique_ptr<cPlayer> m_pHero;
    cObjectList<cChara> m_lstChara;
    cObjectList<cItem> m_lstItem;
    cObjectList<cShot> m_lstShot;
    std::array<cGroupList<cChara>, kCollisionGroups> m_alstCharaGroup;
    std::array<cGroupList<cShot>, kCollisionGroups> m_alstShotGroup;
    std::vector<cRunningEffect> m_lstEffect;  // in start order
    tMessageList m_lstMessage;   // windows and pop-ups, in drawing order
    tPictureList m_lstPicture;   // shown pictures, in drawing order
    sWaitRequest m_Wait;         // what the stopped game waits for
    cGameStop* m_pGameStop = nullptr;  // the stage that runs the waits; none in tests of single rules
    cScreenColor m_ScreenColor;  // the tint over the whole frame
    cSightMask m_SightMask;      // the cover round the hero's limited view
    // The screen effect, and the state the frame being drawn shows.
    EFFECTSTATE m_ScrEffect, m_ScrEffectShown;

    int m_nNextCharaId = 0;  // the character-number counter (ids from 1)
    int m_nNextItemId = 0;   // the item-number counter
    int m_nNextShotId = 0;
    int m_nPlayerCounter = 0;  // hero player numbers; never reset within the scene

    int m_nResult = RESULT_RUNNING;
    // The area of a numbered series that the stage-clear command named (0 none).
    int m_nNextArea = 0;
    int m_nStageFrame = 0;
    int m_nSubStep = 0;
    int m_nSubStepCount = 0;
    int m_nTime = 999;
    bool m_bNoTimeLimit = true;
    int m_nTimeFrames = 0;  // frames towards the next second of the time limit
    int m_nPlayFrames = 0;
    int m_nPlayTime = 0;    // clear time in hundredths of a second
    std::array<int, 2> m_anStartCounter{};  // stage-start banner counters
    std::array<uint8_t, kGroupTouchBytes> m_abGroupTouch{};
    std::array<int, kSummonCounters> m_anSummon{};
    std::array<bool, 3> m_abRemoval{};
    cVector<int32_t> m_anStageVar = cVector<int32_t>(kGameVariableCount);
    // What the flow engine is running now: the owner, its flow and the
    // command (null outside a flow run); executors read them.
    cChara* m_pFlowOwner = nullptr;
    cFlowRun* m_pFlowNow = nullptr;
    cCommandRun* m_pCommandNow = nullptr;
    // Characters a summon made during a character's flows; they join the
    // stage when those flows are done (lists do not change while walked).
    std::vector<std::unique_ptr<cChara>> m_lstPendingChara;
    std::map<int, cBlockRecord> m_mapCommonBlock;  // SummonedBlock's copies, by common palette index
    // The message windows of one item command list continue each other.
    bool m_bItemMsgHold = false;
    int m_nItemListDepth = 0;  // item command lists running inside each other now
    // The command executors in use; null: the game's own.
    const cCommandTable* m_pCommandTable = nullptr;
    std::vector<uint8_t> m_abShotCheck;  // one entry per sub-step
    bool m_bHpCheck = false;  // a command lowered some HP to 0 in this sub-step
    bool m_bStatusBar = true;
    bool m_bSetupFailed = false;
    // The hit passes look only at pairs whose boxes can overlap; off, they
    // test every pair (the same hits in the same order, only slower).
    bool m_bHitBroadPhase = true;
    uint32_t m_dwSeed = 0;  // the seed of the last stage start (taken again when nothing else gives one)
    int m_nFrameRate = 60;  // frames per second the stage asks for
    // The play state as the stage was set up: what a retry restores
    // (variables, remaining lives, total score).
    cProgress m_RetrySnapshot;  // the set-up could not finish; nothing of the stage runs

    // Sub-steps per frame.
    int SubSteps() const { return m_Stage.m_nSubSteps > 0 ? m_Stage.m_nSubSteps : 1; }
    bool HeroAlive() const { return m_pHero && m_pHero->Alive(); }
    cChara* FindChara(int id) const;
    // An item entry named by palette (1 common, 2 this stage's) and index;
    // null for entry 0 ("none"), another palette or an index out of range.
    const cItemRecord* PaletteItem(int nPalette, int nIndex) const;

    // The one routine that takes a character out of the stage: out of its
    // group, out of its list, and every reference to it dropped (shot
    // owners, creators, targets, platforms and riders, hit-by entries and
    // the hit lists of shots).
    void RemoveChara(cChara& chara);
    void RemoveItem(cItem& item);
    void RemoveShot(cShot& shot);
    // The shots and characters created by character id forget their creator.
    void ForgetCreator(int id);
    // New objects get the next id of their kind and join their list (and
    // group); items and shots are made by the caller.
    cChara& AddChara(std::unique_ptr<cChara> chara);
    cItem& AddItem(std::unique_ptr<cItem> item);
    cShot& AddShot(std::unique_ptr<cShot> shot);
    // The record a summoned block's cells point at: the stage palette's own
    // entry (nPalette 1), or the world's copy of a common palette entry, so
    // that what the map writes into its record (condition values) stays in
    // this stage.
    cBlockRecord& SummonedBlock(int nPalette, int nIndex, const cBlockRecord& entry);
    // The summoned characters waiting in m_lstPendingChara join the list
    // and their groups, in the order they were made.
    void JoinPendingCharas();
    // Between phases: destroys what was removed and closes the gaps.
    void CompactLists();
    // Empties every list and group.
    void ClearObjects();
    // The block characters of the character list, in list order; those
    // removed meanwhile stay until the next compaction (check Alive()).
    // Taken again after every change of the list, so a character that
    // becomes one is met from the next sub-step on.
    const std::vector<cChara*>& BlockCharas() { return m_bBlockCharasTaken ? m_apBlockChara : TakeBlockCharas(); }
    const std::vector<cChara*>& TakeBlockCharas();  // takes the list again (and marks them watched)

    std::vector<cChara*> m_apBlockChara;  // BlockCharas(), while m_bBlockCharasTaken
    bool m_bBlockCharasTaken = false;
    cBlockCharaIndex m_BlockCharaIndex;  // of m_apBlockChara

    // The view's box in map dots.
    sBox ViewBox() const;
    // Axis nAxis (0 horizontal, 1 vertical) scrolls by itself or not, at the
    // stage's auto-scroll speed; the stage's switch follows.
    void ApplyAutoScroll(int nAxis, bool bOn);
    // The screen box of a character (relative to the view, draw offset
    // included); a character held at a screen point is put back there first.
    void UpdateScreenBox(cChara& chara) const;
};
