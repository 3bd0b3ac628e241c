#pragma once
// The executors of the command kinds, one per kind of the character list
// (item kinds from 2 on are the same executors, see CommandKinds.h), the
// item list's own flow change, and the start routines the movement kinds
// run when their flow is made. A kind without an executor does nothing.
// The game's table is built once; tests run a stage on a table of their
// own through cStageWorld::m_pCommandTable.
#include <array>
#include <functional>

#include "data/CommandKinds.h"
#include "data/FlowRecords.h"

class cStageWorld;
class cStageRules;
class cChara;
class cFlowRun;
class cCommandRun;

// What an executor runs: the command of a flow (with its flow and its run
// record) or of an item's list (both null: item commands take no time).
// bDeferred: a flow change that the hero kept until its next flow run.
struct sCommandCall {
    cStageWorld& world;
    cStageRules& rules;
    cChara& owner;
    const cEdCommand& command;
    cFlowRun* pFlow = nullptr;
    cCommandRun* pRun = nullptr;
    bool bDeferred = false;
};

// Parameter n of the call's command; 0 for one the command does not have.
inline int32_t CommandParam(const sCommandCall& call, int n) {
    const auto& params = call.command.m_anParam;
    return params.InRange(n) ? params[n] : 0;
}

// 0, or 1 when the command cleared the stage (which ends an item list).
using tCommandExecutor = std::function<int(sCommandCall&)>;
// Fixes what a movement command keeps for its whole run (angles, targets,
// speeds), mirrored for a right-facing (nFacing 1) owner.
using tCommandStart = std::function<void(cStageWorld&, cCommandRun&, cChara& owner, int nFacing)>;

class cCommandTable {
public:
    // kind: character numbering (CommandKindOf), kCmdFlowChange included.
    const tCommandExecutor* Executor(eCharaCommand kind) const;
    const tCommandStart* Start(eCharaCommand kind) const;
    void SetExecutor(eCharaCommand kind, tCommandExecutor executor);
    void SetStart(eCharaCommand kind, tCommandStart start);

private:
    static constexpr int kSlots = kCharaCommandCount + 1;  // the last: flow change
    static int Slot(eCharaCommand kind);
    std::array<tCommandExecutor, kSlots> m_aExecutor;
    std::array<tCommandStart, kSlots> m_aStart;
};

// Counts one execution of a command that acts periodically (shots,
// summons, turning); true when it acts in this one: its counter was 0,
// and it wraps at 6 x L, so it acts on its first sub-step and every tenth
// of a second after.
bool FiresNow(const cStageWorld& world, cCommandRun& run);

// The game's executors.
const cCommandTable& GameCommands();
// The table a world runs on.
const cCommandTable& CommandsOf(const cStageWorld& world);

// Runs an item's command list on the hero at once, each command once, with
// no current flow: 2 when the hero's HP is below 1 after a command or at
// the end, the first non-zero result of a command (1: stage clear), else 0.
int RunItemCommands(cStageWorld& world, cStageRules& rules, cChara& hero, const cVector<cEdCommand>& commands);
