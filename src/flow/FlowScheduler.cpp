/*
 * Builds, starts and steps the run records of a character's flows. AddFlows and MakeFlowRun keep
 * one cFlowRun per flow of the owner's record list, at the same position, and Renumber points the
 * runs at their definitions again after the list is edited. RunTrigger starts idle flows whose
 * trigger is raised, subject to the once-per-frame mark, exclusion groups, conditions and keys.
 * RunFlows then advances each running flow by one sub-step through StepFlow and StepCommand. Only
 * after that loop does it replay the hero's deferred commands, delete marked flows and free
 * groups. The flow operations set m_bAbortFrame, which stops StepFlow from running more commands
 * of that flow in the frame.
 */
#include "flow/FlowScheduler.h"

#include <algorithm>
#include <climits>

#include "core/Report.h"
#include "core/Saturating.h"
#include "data/CommandKinds.h"
#include "data/Database.h"
#include "data/SystemData.h"
#include "flow/CommandTable.h"
#include "flow/Conditions.h"
#include "flow/KeySequence.h"
#include "input/InputState.h"
#include "stage/CharaPhysics.h"
#include "stage/StageRules.h"
#include "stage/StageWorld.h"

namespace {

constexpr int kStepsPerTenth = 6;  // frames of a tenth of a second
// Kinds from "フローの操作" on are the instant ones a flow run before the
// stage starts may carry out.
constexpr int kLastTimedKind = kCmdSummonItem;

eCharaCommand KindOf(const cEdCommand& command) { return CommandKindOf(command.m_nList, command.m_nKind); }

// A message window that closes on its own keeps the message hold of the
// flow (the next message continues it).
bool IsPlainMessage(const cEdCommand& command) {
    return KindOf(command) == kCmdMessage && command.m_anParam[15] == 0 && command.m_anParam[6] == 0;
}

// The flow engine's current pointers, put back when a nested run ends.
class cCurrentScope {
public:
    // Saves the world's current owner, flow and command at construction and writes them back at
    // destruction. A nested run, such as RunAtOnce called from StartFlow inside RunTrigger,
    // therefore leaves the outer run's pointers as they were.
    explicit cCurrentScope(cStageWorld& world)
        : m_World(world), m_pOwner(world.m_pFlowOwner), m_pFlow(world.m_pFlowNow), m_pRun(world.m_pCommandNow) {}
    ~cCurrentScope() {
        m_World.m_pFlowOwner = m_pOwner;
        m_World.m_pFlowNow = m_pFlow;
        m_World.m_pCommandNow = m_pRun;
    }

private:
    cStageWorld& m_World;
    cChara* m_pOwner;
    cFlowRun* m_pFlow;
    cCommandRun* m_pRun;
};

// The duration in sub-steps is (time per level × level + time) tenths × 6 × sub-steps, saturated
// to 32 bits. Time 5, 2 per level, level 3 and 2 sub-steps give 11 tenths and 132 sub-steps. Speed
// uses the same level formula, scaled by 0.1 and divided by the sub-steps: speed 30 at 2 sub-steps
// gives 1.5.
cCommandRun MakeCommandRun(cEdCommand& command, int nLevel, int nSubSteps) {
    cCommandRun run;
    run.m_pDef = &command;
    const long long tenths = (long long)command.m_nTimePerLevel * nLevel + command.m_nTime;
    run.m_nFrames = Saturated32(tenths * kStepsPerTenth * nSubSteps);
    if (const cEdMove* move = command.m_pMove.get()) {
        run.m_dSpeed = double((long long)move->m_nSpeedPerLevel * nLevel + move->m_nSpeed) * 0.1 / nSubSteps;
        if (move->m_bHasSpeed2) run.m_dSpeed2 = move->m_nSpeed2 * 0.1 / nSubSteps;
    }
    return run;
}

// Every run points at the flow of its position again (the owner's list may
// have moved in memory), and so do its key conditions and commands.
void Renumber(cChara& owner) {
    // Only positions present in both the run list and the record list are re-pointed, and within a
    // run only the commands present in both. The key condition pointers are rebuilt from scratch.
    auto& flows = owner.m_Record.m_aFlow.Items();
    for (size_t i = 0; i < owner.m_aFlowRun.size() && i < flows.size(); ++i) {
        cFlowRun& run = owner.m_aFlowRun[i];
        cEdFlow& def = flows[i];
        run.m_nIndex = int(i);
        run.m_pDef = &def;
        run.m_apKeyCond.clear();
        for (const cEdKeyCondition& key : def.m_aKeyCondition) run.m_apKeyCond.push_back(&key);
        for (size_t c = 0; c < run.m_aCommand.size() && c < def.m_aCommand.size(); ++c)
            run.m_aCommand[c].m_pDef = &def.m_aCommand.Items()[c];
    }
}

// A new run of the flow at position i of the owner's list.
cFlowRun MakeFlowRun(cStageWorld& world, cChara& owner, size_t i, int nFacing) {
    // Each new run takes the owner's next serial, so no two runs share an animation tag. Each
    // command's start hook receives the facing. The lead-in schedule comes last because it reads
    // the durations of all the commands.
    cEdFlow& def = owner.m_Record.m_aFlow.Items()[i];
    cFlowRun run;
    run.m_nIndex = int(i);
    run.m_nSerial = owner.m_nFlowSerial++;
    run.m_pDef = &def;
    for (const cEdKeyCondition& key : def.m_aKeyCondition) run.m_apKeyCond.push_back(&key);
    const cCommandTable& table = CommandsOf(world);
    for (cEdCommand& command : def.m_aCommand) {
        run.m_aCommand.push_back(MakeCommandRun(command, owner.m_nLevel, world.SubSteps()));
        if (const tCommandStart* start = table.Start(KindOf(command)))
            (*start)(world, run.m_aCommand.back(), owner, nFacing);
    }
    run.m_lstLeadIn = LeadInSchedule(run, world.SubSteps());
    return run;
}

// The animation's length in frames up to its first held frame.
int32_t LeadInLength(int nAnime) {
    // Sums the times of the frames before the first held frame. Frames of 2 and 3 tenths followed
    // by a held one give 5 tenths, which is 30 frames. An animation number outside the database
    // gives 0.
    const auto& animes = Database().m_aAnime;
    if (!animes.InRange(nAnime)) return 0;
    long long tenths = 0;
    for (const cDbAnimeFrame& frame : animes.Items()[size_t(nAnime)].m_aFrame) {
        if (frame.m_bHold) break;
        tenths += frame.m_nTime;
    }
    return Saturated32(tenths * kStepsPerTenth);
}

// Group 0 excludes nothing. The busy mark is not cleared here; the group is only marked for
// release, which ReleaseGroups carries out at the end of RunFlows.
void ReleaseGroupOf(cChara& owner, const cFlowRun& flow) {
    const int group = flow.Group();
    if (group == 0) return;
    owner.m_abGroupRelease[size_t(group)] = 1;
    owner.m_bGroupReleasePending = true;
}

// The key conditions of a flow: a level with keyHold, else only the
// frame they become true. A key still held blocks a "常時" flow's group
// for the frame, so that no group mate starts under the same key.
bool KeysHold(cChara& owner, cFlowRun& flow) {
    if (flow.m_apKeyCond.empty()) return true;
    const cEdFlow& def = *flow.m_pDef;
    const bool match = MatchKeySequence(flow.m_apKeyCond, def.m_nKeyWindow, owner, GameInput().Player(0).History());
    if (def.m_bKeyHold) return match;
    if (!match) {
        flow.m_bKeyWasTrue = false;
        return false;
    }
    const bool held = flow.m_bKeyWasTrue;
    // This busy mark is also marked for release, so it blocks group mates only until the end of
    // RunFlows.
    if (held && flow.Trigger() == TRIGGER_ALWAYS && flow.Group() != 0) {
        owner.m_abGroupBusy[size_t(flow.Group())] = 1;
        owner.m_abGroupRelease[size_t(flow.Group())] = 1;
        owner.m_bGroupReleasePending = true;
    }
    flow.m_bKeyWasTrue = true;
    return !held;
}

bool ConditionsHold(cStageWorld& world, cChara& owner, cFlowRun& flow) {
    cEdFlow& def = owner.m_Record.m_aFlow[flow.m_nIndex];
    // With the latch set, conditions that held once are not evaluated again for this run record:
    // m_bCondLatched is set on every success and nothing here clears it. A flow with no conditions
    // always passes.
    if (def.m_aCondition.empty() || (def.m_bCondLatch && flow.m_bCondLatched)) return true;
    if (!EvalConditions(world, def.m_aCondition, def.m_nCondMode, owner)) return false;
    flow.m_bCondLatched = true;
    return true;
}

// A flow of "ステージ開始前" runs its instant commands at once, the ones
// that may not wait; a command that changes this flow ends the run.
void RunAtOnce(cStageWorld& world, cStageRules& rules, cChara& owner, cFlowRun& flow) {
    // Only commands of kinds beyond kLastTimedKind that do not wait are executed, each from a
    // fresh count; every other command is only marked done. A command that aborts the frame breaks
    // out before it is marked done, and EndFlow runs in every case. m_bRunningNow keeps StartFlow
    // from entering here again for the same flow.
    cCurrentScope scope(world);
    world.m_pFlowNow = &flow;
    flow.m_bAbortFrame = false;
    flow.m_bRunningNow = true;
    for (size_t i = 0; i < flow.m_aCommand.size(); ++i) {
        cCommandRun& command = flow.m_aCommand[i];
        if (KindOf(*command.m_pDef) > kLastTimedKind && command.m_pDef->m_bNoWait) {
            command.m_nCount = 0;
            command.m_bStarted = false;
            if (!StepCommand(world, rules, owner, &flow, command))
                Trace("使用時間0なので、ここにくることはあり得ないはず！");
            if (flow.m_bAbortFrame) break;
        }
        command.m_bDone = true;
    }
    flow.m_bRunningNow = false;
    EndFlow(owner, flow);
}

// Step 2 of the flow run: the lead-ins due at the flow's present frame.
void StartDueLeadIns(cStageWorld& world, cStageRules& rules, cChara& owner) {
    // A lead-in starts on the sub-step whose frame count equals its nStart exactly. It is tagged
    // with the flow's serial, so pausing or removing the flow's animations reaches it. Idle,
    // paused and stopped flows start none.
    for (const cFlowRun& flow : owner.m_aFlowRun) {
        if (!flow.m_bRunning || flow.m_bPaused || flow.m_bStopped) continue;
        for (const sLeadIn& entry : flow.m_lstLeadIn)
            if (entry.nStart == flow.m_nFrames) rules.StartLeadIn(world, owner, entry, flow.m_nSerial);
    }
}

void RunDeferredCommands(cStageWorld& world, cStageRules& rules, cChara& hero) {
    // The list is swapped out before any command runs, so the vector being walked is not the one
    // an executor appends to. With bDeferred set, ExecFlowChange carries the change out instead of
    // queueing it again.
    std::vector<cEdCommand> deferred;
    deferred.swap(hero.m_lstDeferredCommand);
    const cCommandTable& table = CommandsOf(world);
    for (const cEdCommand& command : deferred)
        if (const tCommandExecutor* exec = table.Executor(KindOf(command))) {
            sCommandCall call{world, rules, hero, command};
            call.bDeferred = true;
            (*exec)(call);
        }
}

void DeleteMarkedFlows(cStageWorld& world, cStageRules& rules, cChara& owner) {
    // Walks from the end, because erasing position i shifts only the positions after it, and those
    // have already been visited.
    for (size_t i = owner.m_aFlowRun.size(); i-- > 0;)
        if (owner.m_aFlowRun[i].m_bDeleteMark) DeleteFlow(world, rules, owner, int(i));
}

void ReleaseGroups(cChara& owner) {
    // Only groups marked for release lose their busy mark; the started marks are cleared by
    // ClearFlowFlags.
    for (int g = 0; g < kFlowGroups; ++g)
        if (owner.m_abGroupRelease[size_t(g)]) {
            owner.m_abGroupRelease[size_t(g)] = 0;
            owner.m_abGroupBusy[size_t(g)] = 0;
        }
}

}  // namespace

// clock is the sub-step at which command i starts: the sum of the durations of earlier commands
// that wait. A lead-in of length × sub-steps that fits into the earlier waits starts that much
// earlier, in full; otherwise it starts at 0 with its first frames skipped. With 2 sub-steps and
// earlier waits of 10 and 20, length 10 needs 20 and starts at 30 − 20 = 10. Length 30 needs 60
// but only 30 is available, so 15 frames are skipped and 15 played. The first command's lead-in is
// skipped whole.
std::vector<sLeadIn> LeadInSchedule(const cFlowRun& flow, int nSubSteps) {
    std::vector<sLeadIn> schedule;
    const auto& commands = flow.m_aCommand;
    long long clock = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const cEdCommand& def = *commands[i].m_pDef;
        if (def.m_nAnime != 0) {
            sLeadIn entry;
            entry.nAnime = def.m_nAnime;
            entry.nCommandTime = Saturated32((long long)def.m_nTime * kStepsPerTenth);
            const eCharaCommand kind = KindOf(def);
            entry.nTail = kind == kCmdSword || kind == kCmdJump ? 0 : 1;
            const int32_t length = LeadInLength(def.m_nAnime);
            const long long ahead = (long long)length * nSubSteps;
            long long remainder = ahead;
            bool placed = false;
            for (size_t j = i; j-- > 0;) {
                if (commands[j].m_pDef->m_bNoWait == 1) continue;
                remainder -= commands[j].m_nFrames;
                if (remainder < 1) {
                    entry.nStart = Saturated32(clock - ahead);
                    entry.nLength = length;
                    placed = true;
                    break;
                }
            }
            if (!placed) {
                entry.nSkip = Saturated32(std::min<long long>(remainder / nSubSteps, length));
                entry.nLength = length - entry.nSkip;
            }
            schedule.push_back(entry);
        }
        if (def.m_bNoWait != 1) clock += commands[i].m_nFrames;
    }
    return schedule;
}

// Without bReplace, flows is not read and every run is rebuilt from the owner's record list. With
// it, copies of flows go in at nPosition, or at the end when nPosition is negative or past the
// end, into both the record list and the run list. The inserted run slots start empty and
// MakeFlowRun fills them. The first Renumber points the old runs at their moved definitions before
// the new runs are made.
void AddFlows(cStageWorld& world, cChara& owner, const cVector<cEdFlow>& flows, int nFacing, bool bReplace,
              int nPosition) {
    auto& list = owner.m_Record.m_aFlow.Items();
    if (!bReplace) {
        owner.m_aFlowRun.clear();
        for (size_t i = 0; i < list.size(); ++i) owner.m_aFlowRun.push_back(MakeFlowRun(world, owner, i, nFacing));
        return;
    }
    const bool insert = nPosition >= 0 && size_t(nPosition) < list.size();
    const size_t at = insert ? size_t(nPosition) : list.size();
    list.insert(list.begin() + long(at), flows.begin(), flows.end());
    owner.m_aFlowRun.insert(owner.m_aFlowRun.begin() + long(at), flows.size(), cFlowRun());
    Renumber(owner);
    for (size_t i = at; i < at + flows.size(); ++i) {
        cFlowRun& run = owner.m_aFlowRun[i];
        run = MakeFlowRun(world, owner, i, nFacing);
        // Added while the game runs: a key already held does not start it.
        if (!run.m_pDef->m_bKeyHold) run.m_bKeyWasTrue = true;
    }
    Renumber(owner);
}

// Resets the per-frame marks: which flows were tried and started this frame, and which groups had
// a flow started.
void ClearFlowFlags(cChara& owner) {
    for (cFlowRun& flow : owner.m_aFlowRun) flow.m_bTriggered = flow.m_bStarted = false;
    owner.m_abGroupStarted.fill(0);
}

void RunTrigger(cStageWorld& world, cStageRules& rules, cChara& owner, int nKind) {
    cCurrentScope scope(world);
    world.m_pFlowOwner = &owner;
    world.m_pFlowNow = nullptr;
    world.m_pCommandNow = nullptr;
    // When the system flag is 0, each flow is tried for its trigger at most once per frame, until
    // ClearFlowFlags clears m_bTriggered.
    const bool testOnce = SystemData().m_bTriggerOncePerFrame == 0;
    for (size_t i = 0; i < owner.m_aFlowRun.size(); ++i) {
        cFlowRun& flow = owner.m_aFlowRun[i];
        if (flow.Trigger() != nKind) continue;
        if (testOnce) {
            if (flow.m_bTriggered) continue;
            flow.m_bTriggered = true;
        }
        // Starting this frame also counts, so a flow that started and ended within the frame does
        // not start again in it.
        if (flow.m_bRunning || flow.m_bPaused || flow.m_bStopped || flow.m_bStarted) continue;
        const size_t group = size_t(flow.Group());
        // Within a group, a "常時" flow that starts earlier in the list marks the group started, so
        // later group mates skip it for the rest of the frame.
        if (nKind == TRIGGER_ALWAYS && group != 0 && (owner.m_abGroupBusy[group] || owner.m_abGroupStarted[group]))
            continue;
        // Keys are read only when the conditions hold, so a flow's key edge state changes only on
        // those tries.
        if (!ConditionsHold(world, owner, flow) || !KeysHold(owner, flow)) continue;
        flow.m_nInputDir = GameInput().Player(0).FirstActiveDirection();
        StartFlow(world, rules, owner, flow);
    }
    world.m_pFlowOwner = nullptr;
    world.m_pFlowNow = nullptr;
    world.m_pCommandNow = nullptr;
}

// The commands' remaining counts are not touched here. After EndFlow they are 0, so StepFlow
// restarts each command when it reaches it.
void StartFlow(cStageWorld& world, cStageRules& rules, cChara& owner, cFlowRun& flow) {
    flow.m_bRunning = true;
    flow.m_nCurrent = 0;
    flow.m_nFrames = 0;
    flow.m_bMsgHold = false;
    for (cCommandRun& command : flow.m_aCommand) command.m_bDone = false;
    flow.m_bStarted = true;
    const size_t group = size_t(flow.Group());
    if (flow.Trigger() == TRIGGER_ALWAYS && group != 0) {
        owner.m_abGroupBusy[group] = 1;
        owner.m_abGroupStarted[group] = 1;
    }
    // A before-start flow that starts itself again (directly or through
    // another) is only reset: its run goes on from where it is.
    if (flow.Trigger() == TRIGGER_BEFORE_START && !flow.m_aCommand.empty() && !flow.m_bRunningNow)
        RunAtOnce(world, rules, owner, flow);
}

// Ending an idle flow does nothing. Zeroing every remaining count makes each command start over
// from its full duration on the next run.
void EndFlow(cChara& owner, cFlowRun& flow) {
    if (!flow.m_bRunning) return;
    flow.m_bRunning = false;
    for (cCommandRun& command : flow.m_aCommand) command.m_nRemaining = 0;
    ReleaseGroupOf(owner, flow);
}

// Runs the executor once, if the kind has one, then counts one sub-step down, returning true when
// the count reaches 0 or less. A command of 0 sub-steps, restarted at 0, drops to −1 and finishes
// on its first step; its count is then put back to 0.
bool StepCommand(cStageWorld& world, cStageRules& rules, cChara& owner, cFlowRun* pFlow, cCommandRun& command) {
    world.m_pCommandNow = &command;
    if (const tCommandExecutor* exec = CommandsOf(world).Executor(KindOf(*command.m_pDef))) {
        sCommandCall call{world, rules, owner, *command.m_pDef, pFlow, &command};
        (*exec)(call);
    }
    if (--command.m_nRemaining > 0) return false;
    command.m_nRemaining = 0;
    return true;
}

// Walks the commands from the first up to m_nCurrent, skipping done ones, so commands that do not
// wait keep running beside the ones after them. A waiting command that finishes moves m_nCurrent
// on and ends the walk. Example: A does not wait and lasts 10 sub-steps, B is last, waits and
// lasts 5. The first step runs A, moves on and runs B; after 5 steps B finishes and the flow ends
// with A unfinished.
bool StepFlow(cStageWorld& world, cStageRules& rules, cChara& owner, cFlowRun& flow) {
    world.m_pFlowNow = &flow;
    flow.m_bAbortFrame = false;
    const int last = int(flow.m_aCommand.size()) - 1;
    for (int i = 0; i <= flow.m_nCurrent && i <= last; ++i) {
        cCommandRun& command = flow.m_aCommand[size_t(i)];
        if (command.m_bDone) continue;
        const cEdCommand& def = *command.m_pDef;
        if (command.m_nRemaining == 0) {
            command.Restart();
            // A plain message or a command that does not wait keeps the message hold; any other
            // command starting clears it.
            if (!IsPlainMessage(def) && !def.m_bNoWait) flow.m_bMsgHold = false;
        }
        const bool finished = StepCommand(world, rules, owner, &flow, command);
        if (def.m_bNoWait == 1) {
            if (finished) {
                command.m_bDone = true;
                if (i == last) return true;
            }
            if (i == flow.m_nCurrent) ++flow.m_nCurrent;
        } else if (finished) {
            command.m_bDone = true;
            if (IsPlainMessage(def)) flow.m_bMsgHold = true;
            if (i == last) return true;
            ++flow.m_nCurrent;
            break;
        }
        if (!finished && flow.m_bAbortFrame) return false;
    }
    if (last >= 0 && flow.m_aCommand[size_t(last)].m_bDone) return true;
    // The frame counter stops at INT_MAX and does not advance on the sub-step in which the flow
    // ends.
    if (flow.m_nFrames < INT_MAX) ++flow.m_nFrames;
    return false;
}

// Returns whether the owner's HP is 0 or less. In dead mode only "死亡した時" flows step. HP falling to
// 0 through any other flow returns at once, and so does a removed character other than the hero.
// Either early return skips, for this call, the deferred commands, deletions and group releases
// that follow the loop.
bool RunFlows(cStageWorld& world, cStageRules& rules, cChara& owner, bool bDeadMode) {
    const bool hero = &owner == world.m_pHero.get();
    {
        cCurrentScope scope(world);
        world.m_pFlowOwner = &owner;
        StartCharaSubStep(world, owner);
        StartDueLeadIns(world, rules, owner);
        for (size_t i = 0; i < owner.m_aFlowRun.size(); ++i) {
            cFlowRun& flow = owner.m_aFlowRun[i];
            if (!flow.m_bRunning) continue;
            if (flow.m_aCommand.empty()) {
                EndFlow(owner, flow);
                continue;
            }
            if (flow.m_bPaused || flow.m_bStopped || (bDeadMode && flow.Trigger() != TRIGGER_DIED)) continue;
            if (StepFlow(world, rules, owner, flow)) EndFlow(owner, flow);
            world.m_pFlowNow = nullptr;
            world.m_pCommandNow = nullptr;
            if (!bDeadMode && flow.Trigger() != TRIGGER_DIED && owner.m_nHP <= 0) return true;
            if (!hero && owner.m_bRemoved) return owner.m_nHP <= 0;
        }
    }
    world.m_pFlowOwner = nullptr;
    world.m_pFlowNow = nullptr;
    world.m_pCommandNow = nullptr;
    if (hero) RunDeferredCommands(world, rules, owner);
    if (owner.m_bFlowDeletePending) {
        owner.m_bFlowDeletePending = false;
        DeleteMarkedFlows(world, rules, owner);
    }
    if (owner.m_bGroupReleasePending) {
        owner.m_bGroupReleasePending = false;
        ReleaseGroups(owner);
    }
    if (!owner.m_bMoved && owner.m_dInertiaX == 0 && owner.m_dInertiaY == 0) rules.ShowStanding(world, owner);
    FinishJumpCommands(owner);
    owner.m_bWallBounce = false;  // a wall counts for the flow run right after it
    return owner.m_nHP <= 0;
}

// The old run's animations are removed by serial. The flow starts over at command 0 on its next
// step, and the abort mark ends this frame's commands of it.
void RestartFlow(cStageWorld& world, cStageRules& rules, cChara& owner, cFlowRun& flow) {
    EndFlow(owner, flow);
    rules.AnimeByTag(world, owner, ANIME_REMOVE, flow.m_nSerial);
    StartFlow(world, rules, owner, flow);
    flow.m_bAbortFrame = true;
}

void FinishFlow(cStageWorld& world, cStageRules& rules, cChara& owner, cFlowRun& flow) {
    EndFlow(owner, flow);
    rules.AnimeByTag(world, owner, ANIME_REMOVE, flow.m_nSerial);
    flow.m_bAbortFrame = true;
}

// The flow stays running, so RunFlows skips it and RunTrigger does not start it; only its
// animations are held. ResumeFlow sets no abort mark.
void PauseFlow(cStageWorld& world, cStageRules& rules, cChara& owner, cFlowRun& flow) {
    flow.m_bPaused = true;
    rules.AnimeByTag(world, owner, ANIME_PAUSE, flow.m_nSerial);
    flow.m_bAbortFrame = true;
}

void ResumeFlow(cStageWorld& world, cStageRules& rules, cChara& owner, cFlowRun& flow) {
    flow.m_bPaused = false;
    rules.AnimeByTag(world, owner, ANIME_RESUME, flow.m_nSerial);
}

void MarkFlowForDeletion(cChara& owner, cFlowRun& flow) {
    flow.m_bDeleteMark = true;
    owner.m_bFlowDeletePending = true;
    flow.m_bAbortFrame = true;
}

// m_bRunning is not cleared, so the group is freed here rather than through EndFlow. From now on
// RunFlows and RunTrigger skip the flow.
void StopFlowForever(cStageWorld& world, cStageRules& rules, cChara& owner, cFlowRun& flow) {
    flow.m_bStopped = true;
    if (flow.m_bRunning) {
        for (cCommandRun& command : flow.m_aCommand) command.m_nRemaining = 0;
        ReleaseGroupOf(owner, flow);
    }
    rules.AnimeByTag(world, owner, ANIME_REMOVE, flow.m_nSerial);
    flow.m_bAbortFrame = true;
}

// An out-of-range position is ignored. After the erase, references to later runs and to the
// record's flows no longer point where they did.
void DeleteFlow(cStageWorld& world, cStageRules& rules, cChara& owner, int nPosition) {
    if (nPosition < 0 || size_t(nPosition) >= owner.m_aFlowRun.size()) return;
    cFlowRun& flow = owner.m_aFlowRun[size_t(nPosition)];
    EndFlow(owner, flow);
    rules.AnimeByTag(world, owner, ANIME_REMOVE, flow.m_nSerial);
    auto& list = owner.m_Record.m_aFlow.Items();
    if (size_t(nPosition) < list.size()) list.erase(list.begin() + nPosition);
    owner.m_aFlowRun.erase(owner.m_aFlowRun.begin() + nPosition);
    Renumber(owner);
}

// Id 0 ends and removes every flow, removes its animations through ANIME_REMOVE_ALL, and returns
// 0. Otherwise i stays put after a deletion, because the next run moves into its place. The result
// is the first deleted position, or −1 when no flow has the id.
int DeleteFlowsById(cStageWorld& world, cStageRules& rules, cChara& owner, int nId) {
    if (nId == 0) {
        for (cFlowRun& flow : owner.m_aFlowRun) EndFlow(owner, flow);
        owner.m_aFlowRun.clear();
        owner.m_Record.m_aFlow.clear();
        rules.AnimeByTag(world, owner, ANIME_REMOVE_ALL, 0);
        return 0;
    }
    int first = -1;
    for (size_t i = 0; i < owner.m_aFlowRun.size();) {
        if (owner.m_aFlowRun[i].Id() != nId) {
            ++i;
            continue;
        }
        if (first < 0) first = int(i);
        DeleteFlow(world, rules, owner, int(i));
    }
    return first;
}
