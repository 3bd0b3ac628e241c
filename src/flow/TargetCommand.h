#pragma once
// "ターゲットの設定": whom a character's commands aim at (the hero, itself,
// the nearest character of a group or of all groups, or the first of a
// "キャラID"). Every character keeps the ids of those that target it.
struct sCommandCall;

int ExecSetTarget(sCommandCall& call);
