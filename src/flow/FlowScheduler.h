#pragma once
// How a character's flows run: made from its flows at placement (and when
// an item's command adds some), started by their triggers, stepped once per
// sub-step command by command, ended, paused, stopped for good and deleted.
// Exclusion groups keep the "常時" flows of one group from overlapping; an
// animation a command asks for is played ahead of it (the lead-in).
//
// Lists never change while they are walked: deletions wait for the end of
// the owner's flow run, and the hero's flow changes for its next one.
#include "data/FlowRecords.h"
#include "flow/FlowRun.h"

class cStageWorld;
class cStageRules;
class cChara;

// Makes run-time flows. At placement (bReplace false) the owner's own copy
// of its flows (flows is owner.m_Record.m_aFlow) gets one run each, from
// scratch. With bReplace the flows are copied into the owner's list at
// nPosition when that names a flow, else appended; a new flow whose key
// works on the edge does not start on a key already held.
void AddFlows(cStageWorld& world, cChara& owner, const cVector<cEdFlow>& flows, int nFacing, bool bReplace,
              int nPosition);

// Once per frame, before its sub-steps: the per-frame marks.
void ClearFlowFlags(cChara& owner);
// Starts every flow of the owner with this trigger whose tests pass.
void RunTrigger(cStageWorld& world, cStageRules& rules, cChara& owner, int nKind);
// One sub-step of the owner's flows (with bDeadMode only the death flows);
// true when its HP is 0 or less afterwards.
bool RunFlows(cStageWorld& world, cStageRules& rules, cChara& owner, bool bDeadMode);

void StartFlow(cStageWorld& world, cStageRules& rules, cChara& owner, cFlowRun& flow);
void EndFlow(cChara& owner, cFlowRun& flow);
// One step of a running flow; true when its last command finished.
bool StepFlow(cStageWorld& world, cStageRules& rules, cChara& owner, cFlowRun& flow);
// One step of a command: its executor, then a sub-step less; true when
// its time is over.
bool StepCommand(cStageWorld& world, cStageRules& rules, cChara& owner, cFlowRun* pFlow, cCommandRun& command);

// The flow operations of "フローの操作".
void RestartFlow(cStageWorld& world, cStageRules& rules, cChara& owner, cFlowRun& flow);
void FinishFlow(cStageWorld& world, cStageRules& rules, cChara& owner, cFlowRun& flow);
void PauseFlow(cStageWorld& world, cStageRules& rules, cChara& owner, cFlowRun& flow);
void ResumeFlow(cStageWorld& world, cStageRules& rules, cChara& owner, cFlowRun& flow);
void MarkFlowForDeletion(cChara& owner, cFlowRun& flow);
void StopFlowForever(cStageWorld& world, cStageRules& rules, cChara& owner, cFlowRun& flow);

// Takes a flow out of both lists (its animations with it).
void DeleteFlow(cStageWorld& world, cStageRules& rules, cChara& owner, int nPosition);
// Id 0: every flow (and every running animation), 0. Ids 1..26: the flows
// of that id; the position of the first removed, or -1.
int DeleteFlowsById(cStageWorld& world, cStageRules& rules, cChara& owner, int nId);

// The lead-ins a flow's commands ask for (L sub-steps per frame).
std::vector<sLeadIn> LeadInSchedule(const cFlowRun& flow, int nSubSteps);
