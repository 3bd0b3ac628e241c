#pragma once
// The commands that change statuses: "ステータスの操作" (a status or a
// variable op= a constant, a random number, a status or a variable, in
// 64 bits, clamped to the left side's range; HP and SP through the damage
// rules with their gauges) and "ステータスの操作2" (the status flags: vanish,
// transparency, fixed facing, flying, invincibility, size, scroll sync, and
// the stage's two auto-scroll switches), and "グラフィックの変更" (the
// picture the character is drawn with).
struct sCommandCall;

int ExecStatus(sCommandCall& call);
int ExecStatus2(sCommandCall& call);
int ExecGraphic(sCommandCall& call);
