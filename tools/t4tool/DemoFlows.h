#pragma once
// Makers of the flows, commands, key conditions and conditions that the
// demo stages' characters carry, in the terms an author picks them by.
#include <cstdint>
#include <initializer_list>

#include "data/CommandKinds.h"
#include "data/FlowRecords.h"
#include "flow/FlowRun.h"

// Keys of the input history that key conditions name.
enum eHistoryKey : int {
    kKeyLeft = 1,
    kKeyRight = 2,
    kKeyDown = 4,
    kKeyButton1 = 11,  // Z
    kKeyButton2 = 12,  // X
    kKeyButton3 = 13,  // C
};
// Directions of a movement command.
enum eMoveDirection : uint8_t {
    kForward = 0,
    kBackward = 1,
    kLeft = 2,
    kRight = 3,
    kUp = 6,
    kDown = 7,
    kInputDirection = 12,  // the arrows held when the flow started
};
// The facings "向き変更" chooses from.
enum eFacingChoice : int32_t { kFaceLeft = 0, kFaceRight = 1 };
enum eFlowOperation : int32_t { kOpStart = 0, kOpEnd = 1, kOpStopForever = 5 };
enum eFlowTarget : int32_t { kAllOtherFlows = 1, kFlowById = 2 };
inline constexpr uint8_t kIdA = 1, kIdB = 2;  // flow ids "A", "B"
inline constexpr uint8_t kGroupA = 1;         // exclusion group "a"

// A character-list command of the kind, lasting the tenths of a second
// given, with its first parameters (the rest 0).
cEdCommand Command(eCharaCommand kind, int16_t tenths = 0, std::initializer_list<int32_t> params = {});
// The flow goes on with its next command in the same frame.
cEdCommand NoWait(cEdCommand command);
cEdCommand Wait(int16_t tenths);
// A movement command (or a warp: kind) with its settings.
cEdCommand MoveCommand(eCharaCommand kind, const cEdMove& settings, int16_t tenths = 0);
// "直線移動" in a direction, speed in tenths of a dot a frame.
cEdCommand Walk(uint8_t direction, int16_t speed, int16_t tenths);
// "ジャンプ" as high as the half blocks given; bByKey: the hero jumps lower
// when it lets the key go early.
cEdCommand Jump(int32_t halfBlocks, bool bByKey);
// "直線移動" the way the arrows point, by acceleration: each frame an arrow
// is held adds 0.1 dot a frame to the owner's inertia, up to 3 dots a
// frame; against its motion the push is doubled, and once the arrows are
// let go friction slows it down.
cEdCommand Accelerate();
// "向き変更": acts only on a character whose facing is fixed.
cEdCommand Turn(eFacingChoice facing);
cEdCommand PlaySound(int32_t number);
cEdCommand FlowControl(int32_t operation, int32_t target, int32_t id = 0);
// "ステータスの操作" of the owner's character variable: op 0 "=", 1 "+".
cEdCommand SetCharaVariable(int32_t number, int32_t op, int32_t value);
// "ステータスの操作" adding to the stage score (system value 3).
cEdCommand AddScore(int32_t value);
// The item command "フローの変更" "追加": the flow joins the hero's.
cEdCommand AddFlowCommand(cEdFlow flow);
// A shot command (or a summon or sword: kind) with its settings.
cEdCommand ShotCommand(eCharaCommand kind, const cEdShot& settings, int16_t tenths = 0);
// "コードの実行" of one line of code.
cEdCommand Code(const char* line);
// The same command in an item's command list, which numbers the kinds it
// shares with flows ("ステージクリア" and after) 15 lower.
cEdCommand InItemList(cEdCommand command);

cEdFlow Flow(eFlowTrigger trigger, std::initializer_list<cEdCommand> commands, uint8_t id = 0, uint8_t group = 0);
// One step of a key sequence: the keys pressed, held for any time;
// bMirror: right stands for forward (left when the owner faces left).
cEdKeyCondition Press(std::initializer_list<int> keys, bool bMirror = false);
// A key step that holds while any of the keys is pressed.
cEdKeyCondition PressEither(std::initializer_list<int> keys);
// The flow starts on its key sequence: on the frame it is completed, or
// (bHold) in every frame it still holds.
cEdFlow OnKeys(cEdFlow flow, std::initializer_list<cEdKeyCondition> steps, bool bHold = false, uint8_t window = 0);
cEdFlow When(cEdFlow flow, const cEdCondition& condition);
// "キャラ変数条件": the owner's variable number = value.
cEdCondition CharaVariableIs(int16_t number, int32_t value);
// "ステータス条件": the owner's HP = a random number from low to high.
cEdCondition HpIsRandom(int32_t low, int32_t high);
