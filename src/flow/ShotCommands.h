#pragma once
// The commands that emit objects: "ショット" (a volley of shots),
// "ソード" (one sword strike) and the three summons ("ブロック召喚",
// "キャラ召喚", "アイテム召喚"). Shots and summons fire on their first
// sub-step and every tenth of a second after (a command of t tenths fires
// t times, one of time 0 once); a sword strikes on its first sub-step.
#include <memory>

class cStageWorld;
class cChara;
class cEdShot;
struct sCommandCall;

// The volley of the settings from owner (nInputDir: the direction its
// flow captured): every step's pattern of shots, each with its trajectory.
void EmitShots(cStageWorld& world, cChara& owner, int nInputDir, const std::shared_ptr<cEdShot>& def);

int ExecShot(sCommandCall& call);
int ExecSword(sCommandCall& call);
int ExecSummonBlock(sCommandCall& call);
int ExecSummonChara(sCommandCall& call);
int ExecSummonItem(sCommandCall& call);
