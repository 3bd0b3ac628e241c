/*
 * Builds the flow records that the demo stages put together: commands, flows, key steps and
 * conditions. Command sizes each command's parameter list by its kind and fills the leading slots.
 * The other command makers are built on Command and then set extra fields, such as shared move or
 * shot settings, a code line, or a no-wait flag. InItemList renumbers a finished command into the
 * item list. Flow bundles commands, and OnKeys and When then add key steps and conditions to it.
 */
#include "DemoFlows.h"

#include <memory>
#include <utility>

cEdCommand Command(eCharaCommand kind, int16_t tenths, std::initializer_list<int32_t> params) {
    cEdCommand command;
    command.m_nList = kCharaCommandList;
    command.m_nKind = uint8_t(kind);
    command.m_nTime = tenths;
    // The list is resized to the kind's full count so slots not named in params stay 0. Values
    // from params fill slots 0, 1, 2… in order.
    command.m_anParam.resize(CommandParamCount(kind));
    long long i = 0;
    for (int32_t value : params) command.m_anParam[i++] = value;
    return command;
}

cEdCommand NoWait(cEdCommand command) {
    command.m_bNoWait = 1;
    return command;
}

cEdCommand Wait(int16_t tenths) { return Command(kCmdWait, tenths); }

cEdCommand MoveCommand(eCharaCommand kind, const cEdMove& settings, int16_t tenths) {
    cEdCommand command = Command(kind, tenths);
    // Stores its own copy of settings, so the caller may reuse or change its cEdMove afterwards.
    command.m_pMove = std::make_shared<cEdMove>(settings);
    return command;
}

cEdCommand Walk(uint8_t direction, int16_t speed, int16_t tenths) {
    cEdMove move;
    move.m_nDirection = direction;
    move.m_nSpeed = speed;
    return MoveCommand(kCmdStraightMove, move, tenths);
}

// Slot 0 is the by-key flag and slot 2 the height. A jump with bByKey and halfBlocks 6 gives {1,
// 0, 6}.
cEdCommand Jump(int32_t halfBlocks, bool bByKey) { return Command(kCmdJump, 0, {bByKey ? 1 : 0, 0, halfBlocks}); }

cEdCommand Accelerate() {
    cEdMove move;
    move.m_nDirection = kInputDirection;
    move.m_nSpeed = 60;  // 6 dots a frame, spread over 60 frames
    move.m_bHasSpeed2 = 1;
    move.m_nSpeed2 = 30;
    move.m_fFactor = 2;
    return MoveCommand(kCmdStraightMove, move);
}

cEdCommand Turn(eFacingChoice facing) { return Command(kCmdTurn, 0, {facing}); }

cEdCommand PlaySound(int32_t number) { return Command(kCmdSound, 0, {number}); }

cEdCommand FlowControl(int32_t operation, int32_t target, int32_t id) {
    return Command(kCmdFlowControl, 0, {operation, target, id});
}

cEdCommand SetCharaVariable(int32_t number, int32_t op, int32_t value) {
    // Slot 2 is the variable number, slot 5 the operation and slot 7 the value. AddScore below
    // uses the same layout with op 1.
    return Command(kCmdStatus, 0, {0, 0, number, 0, 0, op, 0, value});
}

cEdCommand AddScore(int32_t value) { return Command(kCmdStatus, 0, {0, 0, 0, 2, 3, 1, 0, value}); }

cEdCommand AddFlowCommand(cEdFlow flow) {
    cEdCommand command;
    command.m_nList = kItemCommandList;
    // The item list's own kind number is set directly, not by going through Command and
    // InItemList. The parameters are then sized by the flow-change kind's count.
    command.m_nKind = 1;
    command.m_anParam.resize(CommandParamCount(kCmdFlowChange));
    command.Flows().push_back(std::move(flow));
    return command;
}

cEdCommand ShotCommand(eCharaCommand kind, const cEdShot& settings, int16_t tenths) {
    cEdCommand command = Command(kind, tenths);
    command.m_pShot = std::make_shared<cEdShot>(settings);
    return command;
}

cEdCommand Code(const char* line) {
    cEdCommand command = Command(kCmdCode);
    command.m_szText = line;
    return command;
}

cEdCommand InItemList(cEdCommand command) {
    command.m_nList = kItemCommandList;
    // Assumes the kind is still in character-list numbering as Command made it. Applying
    // InItemList twice would shift the kind a second time.
    command.m_nKind = uint8_t(command.m_nKind - kItemKindOffset);
    return command;
}

cEdFlow Flow(eFlowTrigger trigger, std::initializer_list<cEdCommand> commands, uint8_t id, uint8_t group) {
    cEdFlow flow;
    flow.m_nTrigger = uint8_t(trigger);
    flow.m_nId = id;
    flow.m_nGroup = group;
    for (const cEdCommand& command : commands) flow.m_aCommand.push_back(command);
    return flow;
}

cEdKeyCondition Press(std::initializer_list<int> keys, bool bMirror) {
    cEdKeyCondition step;
    // Keys index m_abKey by their eHistoryKey values, for example 11 for Z. Duplicate keys just
    // set the same slot again.
    for (int key : keys) step.m_abKey[key] = 1;
    step.m_bAnyHold = 1;
    step.m_bMirror = bMirror;
    return step;
}

cEdKeyCondition PressEither(std::initializer_list<int> keys) {
    cEdKeyCondition step = Press(keys);
    step.m_nKeyMode = 1;  // "1つ以上のキーが真なら成立"
    return step;
}

cEdFlow OnKeys(cEdFlow flow, std::initializer_list<cEdKeyCondition> steps, bool bHold, uint8_t window) {
    // Steps are appended in the order given, which is the order the sequence must be pressed. A
    // second OnKeys call would extend the same sequence.
    for (const cEdKeyCondition& step : steps) flow.m_aKeyCondition.push_back(step);
    flow.m_bKeyHold = bHold;
    flow.m_nKeyWindow = window;
    return flow;
}

cEdFlow When(cEdFlow flow, const cEdCondition& condition) {
    // Each call adds one more condition, so calls to When can be chained on a single flow.
    flow.m_aCondition.push_back(condition);
    return flow;
}

cEdCondition CharaVariableIs(int16_t number, int32_t value) {
    cEdCondition condition;
    condition.m_nKind = 3;
    condition.m_nIndex = number;
    condition.m_nValue = value;
    return condition;
}

cEdCondition HpIsRandom(int32_t low, int32_t high) {
    cEdCondition condition;
    condition.m_nKind = 4;
    condition.m_nWhich = 1;
    // Kind 4 with right-hand kind 1 compares the value against a random number drawn between
    // m_nRandMin and m_nRandMax.
    condition.m_nRightKind = 1;
    condition.m_nRandMin = low;
    condition.m_nRandMax = high;
    return condition;
}
