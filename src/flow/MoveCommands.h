#pragma once
// The movement commands: "直線移動", "地上折り返し移動", "円移動", "突撃移動",
// "誘導移動", "画面外回避移動", "移動の無効化", "向き変更" and "ジャンプ". What
// a command keeps for its whole run is fixed by its start routine when the
// flow is made (angles, targets, speeds and times from distances); its
// executor runs once a sub-step and hands the velocity of that sub-step to
// the character through ApplyMove (MoveRules.h).
class cCommandTable;

// Puts the start routines and executors of the movement kinds into table.
void AddMoveCommands(cCommandTable& table);
