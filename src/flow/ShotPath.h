#pragma once
// The path a shot takes after its launch (its trajectory): aiming once,
// homing over a window of its life, a wave, a fall. Run once per sub-step
// for every living shot, before the shot moves. The shot's own motion is
// its inertia: that is what a trajectory turns.
#include "stage/StageObjects.h"

class cStageWorld;
class cEdShot;

// The trajectory kinds (the trajectory byte of the shot settings).
enum eShotPath : int {
    PATH_STRAIGHT = 0,         // "直進"
    PATH_AIM_HERO = 1,         // "主人公を狙う"
    PATH_AIM_NEAREST = 2,      // "近いキャラを狙う"
    PATH_AIM_TARGET = 3,       // "ターゲットを狙う"
    PATH_HOME_HERO = 4,        // "主人公へ誘導"
    PATH_HOME_NEAREST = 5,     // "近いキャラへ誘導（対象死亡時、誘導を無効化）"
    PATH_HOME_TARGET = 6,      // "ターゲットへ誘導"
    PATH_HOME_NEAREST_ANY = 7, // "近いキャラへ誘導（対象死亡時、対象を変更）"
    PATH_WAVE = 8,             // "ウェーブ"
    PATH_FALL = 9,             // "落下"
};

// Sets a new shot's trajectory from its settings: the kind and its
// parameters, its speed per sub-step at volley step nLevel, and the
// owner's target at this moment.
void StartShotPath(const cStageWorld& world, cShot& shot, const cEdShot& def, const cChara& owner, int nLevel);

// Changes the shot's inertia (and, for a fall, its flying) for this
// sub-step.
void RunTrajectory(cStageWorld& world, cShot& shot);
