/*
 * Builds and looks up the tables that give each command kind its executor and movement start
 * routine, and runs an item's command list on the hero. Each kind owns one slot in two parallel
 * arrays, with the flow change in the slot after the character kinds. The game's table is built on
 * first use and shared, and a world may point to its own instead. An item list saves the world's
 * current owner, flow and command, runs each command once, and puts them back.
 */
#include "flow/CommandTable.h"

#include "core/Report.h"
#include "flow/CodeCommand.h"
#include "flow/CommandSound.h"
#include "flow/DisplayCommands.h"
#include "flow/FlowCommands.h"
#include "flow/FlowRun.h"
#include "flow/MoveCommands.h"
#include "flow/ShotCommands.h"
#include "flow/StageCommands.h"
#include "flow/StatusCommands.h"
#include "flow/TargetCommand.h"
#include "flow/WarpCommand.h"
#include "stage/StageWorld.h"

int cCommandTable::Slot(eCharaCommand kind) {
    // The flow change is tested before the range check, so it gets the extra slot
    // kCharaCommandCount. Any other kind outside 0..kCharaCommandCount-1 gets -1, which the
    // setters ignore and the lookups answer with null.
    if (kind == kCmdFlowChange) return kSlots - 1;
    if (kind < 0 || kind >= kCharaCommandCount) return -1;
    return int(kind);
}

const tCommandExecutor* cCommandTable::Executor(eCharaCommand kind) const {
    const int slot = Slot(kind);
    // A slot whose function is empty also answers null, so callers need test only the pointer.
    return slot >= 0 && m_aExecutor[size_t(slot)] ? &m_aExecutor[size_t(slot)] : nullptr;
}

const tCommandStart* cCommandTable::Start(eCharaCommand kind) const {
    const int slot = Slot(kind);
    return slot >= 0 && m_aStart[size_t(slot)] ? &m_aStart[size_t(slot)] : nullptr;
}

void cCommandTable::SetExecutor(eCharaCommand kind, tCommandExecutor executor) {
    if (const int slot = Slot(kind); slot >= 0) m_aExecutor[size_t(slot)] = std::move(executor);
}

void cCommandTable::SetStart(eCharaCommand kind, tCommandStart start) {
    if (const int slot = Slot(kind); slot >= 0) m_aStart[size_t(slot)] = std::move(start);
}

bool FiresNow(const cStageWorld& world, cCommandRun& run) {
    // The count goes up on every call and wraps at 6 x SubSteps. With 2 sub-steps, calls 1, 13, 25
    // ... fire, because the counter is 0 on exactly those calls.
    const bool fires = run.m_nCount == 0;
    if (++run.m_nCount >= 6 * world.SubSteps()) run.m_nCount = 0;
    return fires;
}

namespace {

constexpr int kMaxItemListDepth = 16;

cCommandTable MakeGameCommands() {
    cCommandTable table;
    table.SetExecutor(kCmdWait, ExecWait);
    table.SetExecutor(kCmdShot, ExecShot);
    table.SetExecutor(kCmdSword, ExecSword);
    table.SetExecutor(kCmdSummonBlock, ExecSummonBlock);
    table.SetExecutor(kCmdSummonChara, ExecSummonChara);
    table.SetExecutor(kCmdSummonItem, ExecSummonItem);
    table.SetExecutor(kCmdFlowControl, ExecFlowControl);
    table.SetExecutor(kCmdFlowChange, ExecFlowChange);
    table.SetExecutor(kCmdCode, ExecCode);
    table.SetExecutor(kCmdWarp, ExecWarp);
    table.SetExecutor(kCmdSetTarget, ExecSetTarget);
    table.SetExecutor(kCmdStageClear, ExecStageClear);
    table.SetExecutor(kCmdStatus, ExecStatus);
    table.SetExecutor(kCmdStatus2, ExecStatus2);
    table.SetExecutor(kCmdGetItem, ExecGetItem);
    table.SetExecutor(kCmdGraphic, ExecGraphic);
    table.SetExecutor(kCmdAnimeSet, ExecAnimeSet);
    table.SetExecutor(kCmdAnime, ExecPlayAnime);
    table.SetExecutor(kCmdSound, ExecPlaySound);
    table.SetExecutor(kCmdBgm, ExecPlayMusic);
    table.SetExecutor(kCmdGameWait, ExecGameWait);
    table.SetExecutor(kCmdMessage, ExecMessage);
    table.SetExecutor(kCmdEffect, ExecEffect);
    table.SetExecutor(kCmdCharaEffect, ExecCharaEffect);
    table.SetExecutor(kCmdScrEffect, ExecScrEffect);
    table.SetExecutor(kCmdPicture, ExecPicture);
    table.SetExecutor(kCmdScreenColor, ExecScreenColor);
    table.SetExecutor(kCmdBackground, ExecBackground);
    AddMoveCommands(table);
    return table;
}

}  // namespace

const cCommandTable& GameCommands() {
    static const cCommandTable table = MakeGameCommands();
    return table;
}

const cCommandTable& CommandsOf(const cStageWorld& world) {
    // A test's table replaces the game's entirely, so the kinds it leaves unset do nothing.
    return world.m_pCommandTable ? *world.m_pCommandTable : GameCommands();
}

int RunItemCommands(cStageWorld& world, cStageRules& rules, cChara& hero, const cVector<cEdCommand>& commands) {
    // An item that takes itself (directly or round a cycle) would never end.
    if (world.m_nItemListDepth >= kMaxItemListDepth) {
        Report("item commands nested deeper than %d levels: the innermost list is skipped", kMaxItemListDepth);
        return 0;
    }
    // Every path after this point reaches the decrement below, so the depth counts only lists that
    // are still running.
    ++world.m_nItemListDepth;
    // An item taken inside a flow (by the item command of a flow) runs with
    // no current flow and gives the flow its pointers back afterwards.
    cChara* const owner = world.m_pFlowOwner;
    cFlowRun* const flow = world.m_pFlowNow;
    cCommandRun* const run = world.m_pCommandNow;
    world.m_pFlowOwner = &hero;
    world.m_pFlowNow = nullptr;
    world.m_pCommandNow = nullptr;
    // The message hold is cleared for this list and is not restored afterwards.
    world.m_bItemMsgHold = false;
    const cCommandTable& table = CommandsOf(world);
    int result = 0;
    for (const cEdCommand& command : commands) {
        int done = 0;
        // Command numbers are mapped through CommandKindOf to the character numbering. A kind with
        // no executor leaves done at 0 but still reaches the HP check.
        if (const tCommandExecutor* exec = table.Executor(CommandKindOf(command.m_nList, command.m_nKind))) {
            sCommandCall call{world, rules, hero, command};
            done = (*exec)(call);
        }
        // Death is checked before the command's own result, so a command that both kills the hero
        // and returns 1 yields RESULT_HERO_DEATH.
        if (hero.m_nHP < 1) {
            result = RESULT_HERO_DEATH;
            break;
        }
        if (done != 0) {
            result = done;
            break;
        }
    }
    // Only an empty list gets here with result 0 and HP below 1, since otherwise the loop breaks
    // on death.
    if (result == 0 && hero.m_nHP < 1) result = RESULT_HERO_DEATH;
    // Restored on every outcome, death and stage clear included, so an interrupted flow resumes
    // with its own pointers.
    world.m_pFlowOwner = owner;
    world.m_pFlowNow = flow;
    world.m_pCommandNow = run;
    --world.m_nItemListDepth;
    return result;
}
