/*
 * Builds a runnable stage from the working copy of the stage data. SetStage drives the helpers in
 * a fixed order: clear the world, restore and seed, music, camera and map, then hero, characters,
 * items, groups, schedules, timers and start triggers. Later steps read what earlier ones wrote.
 * The hero record is changed by carried state and the continue point before CreateHero reads it,
 * and the camera is centred on the hero before the sight mask is built. A failed step marks the
 * world failed and asks the program to close.
 */
#include "stage/StageSetup.h"

#include "core/AppServices.h"
#include "core/Report.h"
#include "core/ShiftJis.h"
#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/SystemData.h"
#include "data/WorldData.h"
#include "flow/FlowScheduler.h"
#include "input/InputState.h"
#include "input/Replay.h"
#include "input/ReplayFiles.h"
#include "stage/CarryOver.h"
#include "stage/CharaAnime.h"
#include "stage/CharaPhysics.h"
#include "stage/CharaShape.h"
#include "stage/SightMask.h"
#include "stage/StageFrame.h"
#include "stage/StageRules.h"
#include "stage/StageServices.h"
#include "stage/StageWorld.h"

// Common to every character: the record's settings as they start.
void InitChara(cChara& chara, const cCharaRecord& record, int palette, const cStageData& stage) {
    chara.m_Record = record;
    chara.m_nPalette = palette;
    chara.m_bBlockChara = record.m_bBlockChara != 0;
    chara.m_bFlying = record.m_nFlying != 0;
    chara.m_bScrollSync = record.m_bScrollSync != 0;
    // Masked to 0..7 because the group indexes m_alstCharaGroup directly.
    chara.m_nGroup = record.m_nGroup & 7;
    // A size below 1 is treated as 1, so the size used for block placement is never zero or
    // negative.
    chara.m_nGiant = record.m_nGiant < 1 ? 1 : record.m_nGiant;
    chara.m_nDir = record.m_nFacing;
    chara.m_nZ = record.m_nZ;
    chara.m_nMaxHP = chara.m_nHP = record.m_nMaxHP;
    chara.m_nMaxSP = chara.m_nSP = record.m_nMaxSP;
    chara.m_nInvincible = record.m_nInvincible;
    chara.m_bFixedFacing = record.m_bFixedFacing != 0;
    chara.m_bTransparent = record.m_bTransparent != 0;
    // The body is shaped from the stage before physics and the anime set are set up, and the drawn
    // cell is taken from the anime set just chosen.
    ShapeChara(chara, stage);
    InitCharaPhysics(stage, chara);
    SetAnimeSet(chara, record.m_nAnimeSet, true);
    chara.m_nDrawnCell = DrawnCell(chara, 0);
    StartCharaEffect(chara.m_Effect, record.m_nCharaEffect, record.m_nCharaEffectMode, record.m_bCharaEffectLoop != 0);
}

std::unique_ptr<cItem> MakeItem(const cItemRecord& record, const cStageData& stage) {
    // The item gets no id here: AddItem or the caller numbers it.
    auto item = std::make_unique<cItem>();
    item->m_Record = record;
    item->m_nPickup = record.m_nPickup;
    item->m_nZ = record.m_nZ;
    ShapeItem(*item, stage);
    // Same clamp as InitChara: a giant value of 0 or below places the item as size 1.
    const int g = record.m_nGiant < 1 ? 1 : record.m_nGiant;
    item->m_dX = CellLeftOnBlock(record.m_nX, g);
    item->m_dY = CellTopOnBlock(record.m_nY, g);
    // The boxes follow the position, so they are refreshed after both coordinates are set.
    item->UpdateBoxes();
    return item;
}

void PlaceOnBlock(cChara& chara, int bx, int by, int dx, int dy) {
    // The draw offset is added so that the picture cell, not the body, lands on the block; dx and
    // dy then shift it further.
    chara.m_dX = CellLeftOnBlock(bx, chara.m_nGiant) + chara.m_nDrawOffsetX + dx;
    chara.m_dY = CellTopOnBlock(by, chara.m_nGiant) + chara.m_nDrawOffsetY + dy;
    chara.UpdateBoxes();
}

namespace {

constexpr const char* kMapMemoryMessage = "メモリ不足により、ステージの初期設定に失敗しました！";

// Returns false so that callers can write `return Fail(world)`. The world stays marked until the
// next SetStage clears the flag.
bool Fail(cStageWorld& world) {
    world.m_bSetupFailed = true;
    AppServices().PostCloseRequest();
    return false;
}

// Step 3 of a restart: everything commands changed goes back to the file's state.
bool RestoreStage(cStageWorld& world, const sStageStart& start) {
    // A replay reloads the stage and the play state from its file into the world's own copies.
    if (start.bReplay) {
        const cStageLoadRules rules{Database(), CommonPalette().m_Palette, start.bKeepTestFlows};
        cStageData pristine;
        if (!LoadReplay(start.szReplayPath, rules, world.m_Stage, pristine, world.m_Progress)) return false;
        return true;
    }
    // Null pristine data leaves the stage as it is; copying onto itself is skipped.
    if (start.pPristine && start.pPristine != &world.m_Stage) world.m_Stage = *start.pPristine;
    return true;
}

uint32_t ChooseSeed(cStageWorld& world, const sStageStart& start) {
    // The replay is rewound and its recorded seed is used, so the random sequence repeats the
    // recorded play.
    if (start.bReplay) {
        g_ReplayNow.ReplayRewind();
        return g_ReplayNow.m_Data.m_nSeed;
    }
    // A recorded start seeds from fixedSeed when it is set, else from the millisecond clock,
    // through ReplayStageStart.
    if (start.bRecording) return ReplayStageStart(world.m_Progress, start.fixedSeed.value_or(start.nowMs));
    // Otherwise the last start's seed is reused, so a plain retry repeats the same random
    // sequence.
    return world.m_dwSeed;
}

void StartMusic(const cStageData& stage, bool bNewMusic) {
    cStageServices& services = StageServices();
    const int playing = services.StageMusicNow();
    // With new music and the continue switch, Bgm 3 while 3 plays keeps playing, but Bgm 3 while 5
    // plays starts 3. Bgm 0 is always passed on, which stops the music.
    if (bNewMusic) {
        if (!(stage.m_bBgmContinue && stage.m_nBgm != 0 && stage.m_nBgm == playing))
            services.PlayStageMusic(stage.m_nBgm, stage.m_bBgmLoop != 0);
    } else if (stage.m_nBgm != playing) {
        services.PlayStageMusic(stage.m_nBgm, stage.m_bBgmLoop != 0);
    }
    // Called in every case, after any change above.
    services.ForgetSceneMusic();
}

void SetupCamera(cStageWorld& world) {
    const cStageData& s = world.m_Stage;
    cScrollAxis& h = world.m_Scroll[0];
    cScrollAxis& v = world.m_Scroll[1];
    // The view is 640 by 480 dots, against the stage size and outer margins.
    h.Setup(640, s.m_nWidth, s.m_nOuterX);
    v.Setup(480, s.m_nHeight, s.m_nOuterY);
    h.SetLimits(s.m_bLimitLeft != 0, s.m_nLimitLeft, s.m_bLimitRight != 0, s.m_nLimitRight);
    v.SetLimits(s.m_bLimitTop != 0, s.m_nLimitTop, s.m_bLimitBottom != 0, s.m_nLimitBottom);
    // Writes the same switch back into the stage and sets the axis speed from it.
    world.ApplyAutoScroll(0, s.m_bAutoScrollX != 0);
    world.ApplyAutoScroll(1, s.m_bAutoScrollY != 0);
}

bool BuildMap(cStageWorld& world) {
    cStageData& s = world.m_Stage;
    // On failure the player sees the memory message, and SetStage then fails the world.
    if (!world.m_Map.Build(s.m_nWidth, s.m_nHeight)) {
        ErrorBox(kMapMemoryMessage);
        return false;
    }
    // Blocks are placed in their stored order.
    for (cBlockRecord& block : s.m_MapBlocks) world.m_Map.Place(block);
    return true;
}



// The hero's entry among the placed characters: the first that is drawn
// and player-controlled; -1 when there is none.
int HeroEntry(const cStageData& stage) {
    // Entries [graphic 0 player, graphic 5 computer, graphic 5 player] give 2.
    const auto& charas = stage.m_StageCharas.Items();
    for (size_t i = 0; i < charas.size(); ++i)
        if (charas[i].m_nGraphicNo != 0 && charas[i].m_bComputer == 0) return int(i);
    return -1;
}

void CreateHero(cStageWorld& world) {
    cStageData& s = world.m_Stage;
    // The entry index also serves as the hero's palette number.
    const int palette = HeroEntry(s);
    cCharaRecord* entry = palette >= 0 ? &s.m_StageCharas.Items()[size_t(palette)] : nullptr;
    auto hero = std::make_unique<cPlayer>();
    hero->m_nId = kHeroId;
    // The player number rises even when no hero entry exists.
    hero->m_nPlayerNo = ++world.m_nPlayerCounter;
    if (!entry) {  // the loaders refuse such stages; keep the world whole anyway
        world.m_pHero = std::move(hero);
        return;
    }
    const cProgress& progress = world.m_Progress;
    // The continue point overwrites the record's position and facing, so InitChara and
    // PlaceOnBlock below both start the hero there.
    if (progress.m_bContinuePoint) {
        entry->m_nX = int16_t(progress.m_nContinueX);
        entry->m_nY = int16_t(progress.m_nContinueY);
        entry->m_nFacing = int8_t(progress.m_nContinueFacing);
    }
    InitChara(*hero, *entry, palette, s);
    hero->m_bComputer = false;  // before its flows are made: their jumps are the hero's
    AddFlows(world, *hero, hero->m_Record.m_aFlow, hero->m_nDir, false, -1);
    // Carried HP and SP come from the first carried character and replace the maximums that
    // InitChara set, each only when its carry group is on.
    if (s.m_bCarryIn && progress.m_bCarryStored && !progress.m_aCarry.empty()) {
        const cCarryChara& carried = progress.m_aCarry.Items()[0];
        if (CarryGroupOn(progress, SystemData(), kCarryGroupHP)) hero->m_nHP = carried.m_nCarryHP;
        if (CarryGroupOn(progress, SystemData(), kCarryGroupSP)) hero->m_nSP = carried.m_nCarrySP;
    }
    // Placement uses the record position, possibly moved to the continue point above.
    PlaceOnBlock(*hero, entry->m_nX, entry->m_nY, 0, 0);
    hero->NotePlacement();
    SetBaseAnime(*hero, StandingAnime(*hero));
    world.m_pHero = std::move(hero);
}

void CreateCharacters(cStageWorld& world, std::vector<bool>& itemUsed) {
    cStageData& s = world.m_Stage;
    const int heroEntry = HeroEntry(s);
    for (size_t i = 0; i < s.m_StageCharas.size(); ++i) {
        const cCharaRecord& record = s.m_StageCharas.Items()[i];
        // Skips the hero's entry, any other player-controlled entry and every entry without a
        // graphic.
        if (int(i) == heroEntry || record.m_bComputer == 0 || record.m_nGraphicNo == 0) continue;
        // Facing 1 mirrors the part offsets, but only on the axes whose mirror switch is set.
        const int mirror = record.m_nFacing == 1 ? -1 : 1;
        const int mirrorX = record.m_bPartMirrorX ? mirror : 1;
        const int mirrorY = record.m_bPartMirrorY ? mirror : 1;
        // Runs m_nPartCount + 1 times, and once when the count is negative. With count 2, step X
        // 32, offset X 0 and a mirrored axis, dx is 0, -32 and -64.
        for (int part = 0; part <= std::max<int>(0, record.m_nPartCount); ++part) {
            auto chara = std::make_unique<cNpc>();
            InitChara(*chara, record, int(i), s);
            AddFlows(world, *chara, chara->m_Record.m_aFlow, chara->m_nDir, false, -1);
            const int dx = (part * record.m_nPartStepX + record.m_nPartOffsetX) * mirrorX;
            const int dy = (part * record.m_nPartStepY + record.m_nPartOffsetY) * mirrorY;
            PlaceOnBlock(*chara, record.m_nX, record.m_nY, dx, dy);
            chara->NotePlacement();
            cChara& added = world.AddChara(std::move(chara));
            const int link = record.m_nItemLink;
            // Only part 0 carries the linked item, and a link out of range is ignored. The copy is
            // numbered but stays out of the item list, and itemUsed stops CreateItems from also
            // placing the map item.
            if (part == 0 && link >= 0 && size_t(link) < s.m_MapItems.size()) {
                auto copy = MakeItem(s.m_MapItems.Items()[size_t(link)], s);
                copy->m_nId = ++world.m_nNextItemId;
                added.m_pCarried = std::move(copy);
                itemUsed[size_t(link)] = true;
            }
        }
    }
}

void CreateItems(cStageWorld& world, const std::vector<bool>& itemUsed) {
    const cStageData& s = world.m_Stage;
    // itemUsed has one entry per map item, so every index is in range.
    for (size_t i = 0; i < s.m_MapItems.size(); ++i)
        if (!itemUsed[i]) world.AddItem(MakeItem(s.m_MapItems.Items()[i], s));
}

bool AnySide(const cKeepArea& area) {
    // True when any side of the keep area is set; these flags switch on the removal options.
    for (int side : area.m_abSide)
        if (side != 0) return true;
    return false;
}

void SetupSchedule(cStageWorld& world) {
    int level = world.m_Stage.m_nShotCheckLevel;
    // A negative level is reported and clamped to 0; the schedule has one entry per sub-step.
    if (level < 0) {
        Report("stage shot-check level %d is below 0: every sub-step tests shots", level);
        level = 0;
    }
    world.m_abShotCheck = ShotCheckSchedule(world.SubSteps(), level);
}

void ResetTimers(cStageWorld& world) {
    const cStageData& s = world.m_Stage;
    world.m_nResult = RESULT_RUNNING;
    world.m_nNextArea = 0;
    world.m_anStartCounter.fill(0);
    world.m_bNoTimeLimit = s.m_bTimeLimit == 0;
    // Without a time limit the counter shows 999.
    world.m_nTime = world.m_bNoTimeLimit ? 999 : s.m_nTimeLimit;
    world.m_nPlayFrames = world.m_nPlayTime = 0;
    world.m_abGroupTouch.fill(0);
    world.m_anSummon.fill(0);
    // Stage variables are reset to kGameVariableCount zeros.
    world.m_anStageVar.Items().assign(kGameVariableCount, 0);
    world.m_nSubStep = world.m_nSubStepCount = 0;
    world.m_nTimeFrames = 0;
    // Score is zeroed in the play state before SetStage takes the retry snapshot.
    world.m_Progress.m_nScore = 0;
}

// Fires the before-start trigger of one character and takes out those it
// marked for removal or left without HP.
void StartTrigger(cStageWorld& world, cStageRules& rules, cChara& chara) {
    rules.RunTrigger(world, chara, TRIGGER_BEFORE_START);
    // The hero is never removed here, whatever its HP.
    if (&chara == world.m_pHero.get()) return;
    // HP below 1 runs the death rules first, then the character leaves; a character marked for
    // removal leaves too.
    if (chara.m_nHP < 1) rules.Die(world, chara);
    if (chara.m_nHP < 1 || chara.m_bMarkedForRemoval) world.RemoveChara(chara);
}

void RunStartTriggers(cStageWorld& world, cStageRules& rules) {
    // Early mode fires the trigger for every character and activates afterwards, in SetStage.
    // Otherwise activation runs first and only active characters fire.
    const bool early = SystemData().m_bEarlyStartTrigger != 0;
    if (!early) rules.Activate(world);
    // The hero fires first, in both modes.
    if (world.m_pHero) rules.RunTrigger(world, *world.m_pHero, TRIGGER_BEFORE_START);
    world.m_lstChara.ForEach([&](cChara& chara) {
        if (early || chara.m_bActive) StartTrigger(world, rules, chara);
    });
    // Compaction drops the characters removed while the list was walked.
    world.CompactLists();
}

}  // namespace

int StageFrameRate(const cStageData& stage) {
    // A setting of 0 or below is reported and replaced by 60.
    if (stage.m_nFrameRate > 0) return stage.m_nFrameRate;
    Report("stage frame rate %d is not above 0: the stage runs at 60 frames per second", stage.m_nFrameRate);
    return 60;
}

bool SetStage(cStageWorld& world, cStageRules& rules, const sStageStart& start, bool bRestart, bool bNewMusic) {
    Trace("In SetStage");
    // The failure flag is reset and objects are cleared before a restart reloads anything.
    world.m_bSetupFailed = false;
    world.m_nStageFrame = 0;
    world.ClearObjects();
    world.m_ScreenColor.Clear();
    world.m_ScrEffect = world.m_ScrEffectShown = EFFECTSTATE{};
    if (bRestart && !RestoreStage(world, start)) return Fail(world);

    // m_dwSeed takes the generator's state right after seeding, and ChooseSeed reuses it for a
    // start that is neither a replay nor a recording.
    world.m_Random.Seed(ChooseSeed(world, start));
    world.m_dwSeed = world.m_Random.State();

    cStageData& s = world.m_Stage;
    cProgress& progress = world.m_Progress;
    // Carried state is written into the hero's record before CreateHero reads it.
    if (s.m_bCarryIn && progress.m_bCarryStored && HeroEntry(s) >= 0)
        ApplyCarriedState(s.m_StageCharas.Items()[size_t(HeroEntry(s))], s, progress, SystemData());
    StartMusic(s, bNewMusic);
    // Ids restart, so AddChara, AddItem and AddShot number from 1 in every set-up.
    world.m_nNextCharaId = world.m_nNextItemId = world.m_nNextShotId = 0;
    SetupCamera(world);
    if (!BuildMap(world)) return Fail(world);

    Trace("A");
    CreateHero(world);
    Trace("B");
    // The camera is centred on the hero before the sight mask is built and the other objects are
    // placed.
    if (cPlayer* hero = world.m_pHero.get()) {
        world.m_Scroll[0].CentreOn(hero->m_dX, hero->m_nWidth);
        world.m_Scroll[1].CentreOn(hero->m_dY, hero->m_nHeight);
        world.UpdateScreenBox(*hero);
    }
    BuildSightMask(world);
    Trace("10");
    // Filled by CreateCharacters for items that characters carry, then read by CreateItems.
    std::vector<bool> itemUsed(s.m_MapItems.size(), false);
    CreateCharacters(world, itemUsed);
    CreateItems(world, itemUsed);
    Trace("11");
    Trace("12");
    Trace("C");
    Trace("D");

    // Groups are filled only after every object exists; the hero joins its group too.
    if (world.m_pHero) world.m_alstCharaGroup[size_t(world.m_pHero->m_nGroup)].Add(*world.m_pHero);
    world.m_lstChara.ForEach([&](cChara& chara) { world.m_alstCharaGroup[size_t(chara.m_nGroup)].Add(chara); });
    world.m_abRemoval[REMOVE_CHARAS] = AnySide(s.m_KeepArea[KEEP_CHARAS]);
    world.m_abRemoval[REMOVE_BLOCK_CHARAS] = AnySide(s.m_KeepArea[KEEP_BLOCK_CHARAS]);
    world.m_abRemoval[REMOVE_ITEMS] = AnySide(s.m_KeepArea[KEEP_ITEMS]);
    SetupSchedule(world);
    ResetTimers(world);

    // Replays and test plays drop stored carried state before the retry snapshot is taken.
    if (start.bReplay || start.bTestPlay) progress.m_bCarryStored = 0;
    // The snapshot is taken after the timers reset, so a retry restores a score of 0.
    world.m_RetrySnapshot = progress;
    for (int player = 0; player < kInputPlayerCount; ++player) GameInput().Player(player).ResetHistory();
    world.m_nFrameRate = StageFrameRate(s);

    // In the default mode Activate runs twice: inside RunStartTriggers and again here.
    RunStartTriggers(world, rules);
    rules.Activate(world);
    world.m_bStatusBar = s.m_bStatusBar != 0;
    Trace("Out SetStage");
    return true;
}
