#pragma once
// The commands that decide the stage's result: "ステージクリア" (the next
// area, and where the hero stands on the world map and where it starts
// again) and "アイテムの取得" (an item's commands run on the hero as if it had
// taken the item).
struct sCommandCall;

// In an item's list 1: the clear ends the list.
int ExecStageClear(sCommandCall& call);
int ExecGetItem(sCommandCall& call);
