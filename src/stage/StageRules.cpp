/*
 * Implements cStageRules by handing each rule to the free function of its concern: triggers,
 * flows, conditions, items, animation, gravity and movement, terrain and block-character contact,
 * damage, shots and hits. The class keeps no state of its own, so a stage reaches every rule
 * through one object. Functions that take the rules receive *this, the object the stage called
 * through, while the animation helpers and ShotEnded get only the character or shot, and several
 * methods ignore the world. Act fixes the order of a character's turn, and DefaultStageRules hands
 * out one shared instance.
 */
#include "stage/StageRules.h"

#include "flow/Conditions.h"
#include "flow/FlowRun.h"
#include "flow/FlowScheduler.h"
#include "stage/Activation.h"
#include "stage/BlockCharaContact.h"
#include "stage/CharaAnime.h"
#include "stage/CharaPhysics.h"
#include "stage/Damage.h"
#include "stage/Hits.h"
#include "stage/Items.h"
#include "stage/Shots.h"
#include "stage/StageWorld.h"
#include "stage/TerrainContact.h"

// The game's rules, one concern per file. Characters show no animations yet.

void cStageRules::RunTrigger(cStageWorld& world, cChara& chara, int nKind) { ::RunTrigger(world, *this, chara, nKind); }

void cStageRules::ClearFlowFlags(cStageWorld&, cChara& chara) { ::ClearFlowFlags(chara); }

void cStageRules::StartLeadIn(cStageWorld&, cChara& chara, const sLeadIn& entry, int nTag) {
    // The tail flag arrives as an int; any non-zero value counts as set.
    AddLeadIn(chara, entry.nAnime, entry.nSkip, entry.nLength, entry.nCommandTime, entry.nTail != 0, nTag);
}

// An op outside the four cases falls through the switch and changes nothing.
void cStageRules::AnimeByTag(cStageWorld&, cChara& chara, eAnimeTagOp op, int nTag) {
    switch (op) {
    case ANIME_REMOVE: RemoveAnimeByTag(chara, nTag); break;
    case ANIME_PAUSE: PauseAnimeByTag(chara, nTag); break;
    case ANIME_RESUME: ResumeAnimeByTag(chara, nTag); break;
    case ANIME_REMOVE_ALL: RemoveAllAnime(chara); break;
    }
}

// Both pick the animation from the character's present state and make it the new base animation;
// lead-ins and running animations are left as they are.
void cStageRules::ShowStanding(cStageWorld&, cChara& chara) { ChangeBaseAnime(chara, StandingAnime(chara)); }
void cStageRules::ShowMoving(cStageWorld&, cChara& chara) { ChangeBaseAnime(chara, MovingAnime(chara)); }

void cStageRules::Activate(cStageWorld& world) { ActivateObjects(world, *this); }

// Order of a turn: the always-trigger first, then the flows in live (not dead) mode, then the
// world joins the characters it holds pending. The result is what RunFlows reported, read as the
// character's HP being gone.
bool cStageRules::Act(cStageWorld& world, cChara& chara) {
    RunTrigger(world, chara, TRIGGER_ALWAYS);
    const bool hpGone = RunFlows(world, chara, false);
    world.JoinPendingCharas();
    return hpGone;
}

bool cStageRules::RunFlows(cStageWorld& world, cChara& chara, bool bDeadMode) {
    return ::RunFlows(world, *this, chara, bDeadMode);
}

bool cStageRules::CheckConditions(cStageWorld& world, cVector<cEdCondition>& conditions, int nMode, cChara& subject) {
    return EvalConditions(world, conditions, nMode, subject);
}

int cStageRules::ApplyItemPickup(cStageWorld& world, const cItemRecord& item, cChara& hero) {
    return ApplyItem(world, *this, item, hero);
}

int cStageRules::ApplyHpDeaths(cStageWorld& world) { return ::ApplyHpDeaths(world, *this); }

int cStageRules::FloorEffect(cStageWorld& world, cChara& hero) { return ::FloorEffect(world, *this, hero); }

void cStageRules::CarryRider(cStageWorld& world, cChara& chara) { ::CarryRider(world, *this, chara); }

void cStageRules::Gravity(cStageWorld& world, cChara& chara) { ApplyGravity(world, chara); }

int cStageRules::MoveX(cStageWorld& world, cChara& chara) { return ::MoveX(world, chara); }

int cStageRules::MoveY(cStageWorld& world, cChara& chara) { return ::MoveY(world, chara); }

int cStageRules::ScreenX(cStageWorld& world, cChara& hero) { return ::ScreenX(world, hero); }
int cStageRules::ScreenY(cStageWorld& world, cChara& hero) { return ::ScreenY(world, hero); }
int cStageRules::TouchX(cStageWorld& world, cChara& chara) { return ::TouchX(world, *this, chara); }
int cStageRules::TouchY(cStageWorld& world, cChara& chara) { return ::TouchY(world, *this, chara); }
int cStageRules::TouchBlockChara(cStageWorld& world, cChara& chara) { return ::TouchBlockChara(world, *this, chara); }
int cStageRules::TouchX2(cStageWorld& world, cChara& chara) { return ::TouchX2(world, *this, chara); }
int cStageRules::TouchY2(cStageWorld& world, cChara& chara) { return ::TouchY2(world, *this, chara); }

void cStageRules::DecayImpulses(cStageWorld& world, cChara& chara) { ::DecayImpulses(world, chara); }

int cStageRules::Die(cStageWorld& world, cChara& chara) { return ::Die(world, *this, chara); }

// Only reads the ended flag; it neither moves nor checks the shot.
bool cStageRules::ShotEnded(cStageWorld&, cShot& shot) { return shot.m_bEnded; }

bool cStageRules::MoveShot(cStageWorld& world, cShot& shot) { return StepShot(world, *this, shot); }

int cStageRules::FloorEvent(cStageWorld& world, cChara& hero) { return ::FloorEvent(world, *this, hero); }
int cStageRules::HitPasses(cStageWorld& world) { return ::HitPasses(world, *this); }
int cStageRules::ItemPickups(cStageWorld& world) { return PickUpItems(world, *this); }

// A function-local static, built on the first call (thread-safe since C++11) and shared by every
// caller from then on.
cStageRules& DefaultStageRules() {
    static cStageRules rules;
    return rules;
}
