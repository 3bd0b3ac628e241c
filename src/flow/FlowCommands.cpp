/*
 * Executors for the commands that act on flows. Each reads its integer parameters and hands the
 * work to the scheduler. Flow control applies one operation to each of the owner's flows that its
 * target selects. Flow change edits the owner's flow list, except that on the hero it is queued
 * first and carried out later from the deferred list.
 */
#include "flow/FlowCommands.h"

#include "flow/CommandTable.h"
#include "flow/FlowScheduler.h"
#include "stage/StageWorld.h"

namespace {

enum eFlowOperation : int { OP_START, OP_END, OP_PAUSE, OP_RESUME, OP_DELETE, OP_STOP_FOREVER };
enum eFlowTarget : int { TARGET_THIS, TARGET_ALL_OTHERS, TARGET_BY_ID };
enum eFlowChange : int { CHANGE_ADD, CHANGE_REPLACE, CHANGE_DELETE };

void Operate(sCommandCall& call, int nOperation, cFlowRun& flow) {
    cStageWorld& w = call.world;
    cChara& owner = call.owner;
    switch (nOperation) {
    case OP_START: RestartFlow(w, call.rules, owner, flow); break;
    case OP_END: FinishFlow(w, call.rules, owner, flow); break;
    case OP_PAUSE: PauseFlow(w, call.rules, owner, flow); break;
    case OP_RESUME: ResumeFlow(w, call.rules, owner, flow); break;
    case OP_DELETE: MarkFlowForDeletion(owner, flow); break;
    case OP_STOP_FOREVER: StopFlowForever(w, call.rules, owner, flow); break;
    default: break;
    }
}

}  // namespace

int ExecWait(sCommandCall&) { return 0; }

int ExecFlowControl(sCommandCall& call) {
    const cVector<int32_t>& p = call.command.m_anParam;
    const int operation = p[0], target = p[1], id = p[2];
    auto& flows = call.owner.m_aFlowRun;
    // The flow list does not change here (deletions wait for the end of
    // the flow run), so the walk may hold references.
    for (size_t i = 0; i < flows.size(); ++i) {
        cFlowRun& flow = flows[i];
        const bool current = &flow == call.pFlow;
        // An unknown target selects no flow, and TARGET_BY_ID with an id of 0 selects none either.
        const bool hit = target == TARGET_THIS       ? current
                         : target == TARGET_ALL_OTHERS ? !current
                         : target == TARGET_BY_ID      ? id != 0 && flow.Id() == id
                                                       : false;
        if (hit) Operate(call, operation, flow);
    }
    return 0;
}

int ExecFlowChange(sCommandCall& call) {
    cChara& owner = call.owner;
    // RunFlows replays this copy after the hero's flows have stepped, with bDeferred set, so the
    // change then takes the path below instead of being queued again.
    if (&owner == call.world.m_pHero.get() && !call.bDeferred) {
        owner.m_lstDeferredCommand.push_back(call.command);
        return 0;
    }
    const cVector<int32_t>& p = call.command.m_anParam;
    const int id = p[1];
    const int facing = owner.m_Record.m_nFacing;
    switch (p[0]) {
    case CHANGE_ADD: AddFlows(call.world, owner, call.command.Flows(), facing, true, -1); break;
    case CHANGE_REPLACE: {
        // The new flows take the place of the first deleted one. With no flow of that id the
        // position is -1 and AddFlows appends them; an id of 0 clears the whole list first.
        const int position = DeleteFlowsById(call.world, call.rules, owner, id);
        AddFlows(call.world, owner, call.command.Flows(), facing, true, position);
        break;
    }
    // An id of 0 deletes every flow.
    case CHANGE_DELETE: DeleteFlowsById(call.world, call.rules, owner, id); break;
    default: break;
    }
    return 0;
}
