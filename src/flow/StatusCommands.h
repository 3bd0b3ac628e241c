#pragma once
// The commands that change statuses: "ステータスの操作" (a status or a
// variable op= a constant, a random number, a status or a variable, in
// 64 bits, clamped to the left side's range; HP and SP through the damage
// rules with their gauges) and "ステータスの操作2" (the status flags: vanish,
// transparency, fixed facing, flying, invincibility, size, scroll sync, and
// the stage's two auto-scroll switches), and how the character looks:
// "グラフィックの変更" (its picture), "基本アニメセットの変更" (its base
// animations, unforced) and "アニメの実行" (an animation tagged with the
// flow that runs it).
struct sCommandCall;

int ExecStatus(sCommandCall& call);
int ExecStatus2(sCommandCall& call);
int ExecGraphic(sCommandCall& call);
int ExecAnimeSet(sCommandCall& call);
int ExecPlayAnime(sCommandCall& call);
