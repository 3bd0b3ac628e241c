/*
 * Carries out hits, HP and SP changes, knock-back and deaths. A blow is read from the attacker
 * first. TakeBlow turns it into damage through ChangeHP, a hit effect, Knockback's impulses and
 * the damage triggers. Deaths run Defeat, then Kill, then Die: Die runs the death trigger and
 * flows, adds the score and hands over the carried item before marking the character dead.
 */
#include "stage/Damage.h"

#include <algorithm>
#include <cmath>

#include "data/SystemData.h"
#include "stage/RunningEffects.h"
#include "stage/StageRules.h"
#include "stage/StageServices.h"
#include "stage/StageWorld.h"

namespace {

// Frames of falling after which a body attack also pushes downwards.
constexpr int kFallPushFrames = 8;
// Values this close to 0 have no direction.
constexpr double kNoDirection = 1e-8;

int SignOf(double v) { return v > kNoDirection ? 1 : v < -kNoDirection ? -1 : 0; }

// Only opposite signs count; a zero on either side is not against.
bool Against(double v, double impulse) { return SignOf(v) * SignOf(impulse) < 0; }

// The start speed per sub-step that, losing 1 / L per sub-step, carries the
// character 16 dots per unit of impact.
double Impulse(double units, int L) {
    // Losing 1/L per sub-step, speed v covers v(vL + 1)/2 dots; setting that to 16 |units| and
    // solving gives this. Example: L 1 and one unit give (sqrt(129) - 1) / 2 ≈ 5.18, and 5.18 x
    // 6.18 / 2 ≈ 16.
    const double speed = (std::sqrt(1 + 128.0 * L * std::fabs(units)) - 1) / (2.0 * L);
    if (speed < kNoDirection) return 0;
    return units < 0 ? -speed : speed;
}

void StartGauge(sGauge& gauge, int64_t value, int64_t delta, int64_t maximum) {
    gauge.nFrames = kGaugeFrames;
    // Bar and change in gauge dots, truncated; maximum is at least 1 here, since a gauge only
    // starts when the new value is above 0.
    gauge.nBar = int(value * kGaugeDots / maximum);
    gauge.dChange = double(delta * kGaugeDots / maximum);
    // Whole dots: a change of at most 50 dots shrinks by nothing a frame and
    // stays whole until it is cleared.
    gauge.dShrink = double(int64_t(gauge.dChange) / (kGaugeFrames / 2));
    gauge.bFresh = true;
}

bool ChangeValue(int& value, int maximum, int64_t delta, bool bShowGauge, sGauge& gauge) {
    const int64_t top = std::max(0, maximum);
    // A gain is cut to the room left, so the gauge shows only what was added: 90 of 100 plus 30
    // becomes plus 10. A value above the maximum is brought down to it by the clamp.
    if (delta > 0) delta = std::min(delta, std::max<int64_t>(0, top - value));
    const int64_t now = std::clamp<int64_t>(int64_t(value) + delta, 0, top);
    value = int(now);
    if (now == 0) return true;
    if (bShowGauge && delta != 0) StartGauge(gauge, now, delta, top);
    return false;
}

// The character's death animation is its record's death effect, played
// once; the drawing marks it played out when it ends. Without one the
// death has played out at once.
void StartDeathAnimation(cChara& chara) {
    StartCharaEffect(chara.m_Effect, chara.m_Record.m_nDeathEffect, chara.m_Record.m_nDeathEffectMode, false);
    chara.m_bDeathPlayed = !chara.m_Effect.Running();
}

}  // namespace

sBlow BodyBlow(const cStageWorld& world, const cChara& attacker) {
    const cCharaRecord& r = attacker.m_Record;
    sBlow blow{r.m_nPower, r.m_nImpact, r.m_nHitEffect, attacker.m_dVX, 0, attacker.m_boxBody};
    // Gravity per sub-step times the sub-steps of eight frames. Only a downward speed beyond it,
    // or any speed while flying, pushes vertically.
    const double fastFall = kFallPushFrames * world.SubSteps() * world.m_Stage.m_dGravityStep;
    if (attacker.m_bFlying || attacker.m_dVY > fastFall) blow.dDirY = attacker.m_dVY;
    return blow;
}

sBlow ShotBlow(const cShot& shot) {
    sBlow blow{shot.m_nPower, shot.m_nImpact, shot.m_nHitEffect, shot.m_dVX, shot.m_dVY, shot.m_Box};
    if (!shot.m_bMoving) {
        // A strike pushes horizontally only: direction 1 to the right, any other to the left.
        blow.dDirX = shot.m_nDir == 1 ? 1 : -1;
        blow.dDirY = 0;
    }
    return blow;
}

bool TakeBlow(cStageWorld& world, cStageRules& rules, cChara& victim, const sBlow& blow, const sBox& victimBox) {
    int64_t damage = blow.nPower;
    // Defence applies only to positive power, clamped to 0..kMaxDamage. A negative power passes
    // whole and so adds HP, even for an invincible character. Example: power 50 with defence 20
    // gives 30; with defence 80 it gives 0, yet trigger 1 still runs.
    if (damage > 0) damage = std::max<int64_t>(0, std::min<int64_t>(kMaxDamage, damage - victim.m_Record.m_nDefence));
    const bool noHp = ChangeHP(victim, -damage, false, true);
    if (blow.nHitEffect != 0) StartHitEffect(world, blow.nHitEffect, victimBox, blow.box);
    Knockback(world, victim, blow.nImpact, blow.dDirX, blow.dDirY);
    if (blow.nPower != 0) rules.RunTrigger(world, victim, TRIGGER_DAMAGED);
    if (blow.nImpact != 0) rules.RunTrigger(world, victim, TRIGGER_IMPACTED);
    return noHp;
}

bool DamageBody(cStageWorld& world, cStageRules& rules, cChara& victim, const cChara& attacker) {
    return TakeBlow(world, rules, victim, BodyBlow(world, attacker), victim.m_boxBody);
}

bool DamageShot(cStageWorld& world, cStageRules& rules, cChara& victim, const cShot& shot) {
    return TakeBlow(world, rules, victim, ShotBlow(shot), victim.m_boxShot);
}

bool ChangeHP(cChara& chara, int64_t delta, bool bForce, bool bShowGauge) {
    if (!bForce && delta <= 0 && chara.m_nInvincible != 0) return false;
    return ChangeValue(chara.m_nHP, chara.m_nMaxHP, delta, bShowGauge, chara.m_HpGauge);
}

bool ChangeSP(cChara& chara, int64_t delta, bool bShowGauge) {
    return ChangeValue(chara.m_nSP, chara.m_nMaxSP, delta, bShowGauge, chara.m_SpGauge);
}

void Knockback(const cStageWorld& world, cChara& chara, int nImpact, double dirX, double dirY) {
    const int resist = chara.m_Record.m_nImpactResist;
    int units = 0;
    if (nImpact > 0) {
        // Resistance pulls the impact towards 0, capped at 20 either way. An impact weaker than
        // the resistance does nothing; an equal one sets zero impulses and still marks the
        // knock-back.
        units = std::min(kMaxImpact, nImpact - resist);
        if (units < 0) return;
    } else if (nImpact < 0) {
        units = std::max(-kMaxImpact, nImpact + resist);
        if (units > 0) return;
    } else {
        return;
    }
    // The split uses |dirX| + |dirY|: direction (3, -1) with 8 units gives 6 on x and -2 on y. A
    // zero or NaN sum does nothing.
    const double sum = std::fabs(dirX) + std::fabs(dirY);
    if (!(sum > 0)) return;
    const int L = world.SubSteps();
    chara.m_dImpulseX = Impulse(dirX * units / sum, L);
    chara.m_dImpulseY = Impulse(dirY * units / sum, L);
    // Inertia and fall speed against the push are dropped so they cannot cancel it; horizontal
    // velocity stays.
    if (Against(chara.m_dInertiaX, chara.m_dImpulseX)) chara.m_dInertiaX = 0;
    if (Against(chara.m_dInertiaY, chara.m_dImpulseY)) chara.m_dInertiaY = 0;
    if (Against(chara.m_dVY, chara.m_dImpulseY)) chara.m_dVY = 0;
    chara.m_bKnockedBack = true;
}

int Die(cStageWorld& world, cStageRules& rules, cChara& chara) {
    rules.RunTrigger(world, chara, TRIGGER_DIED);
    rules.RunFlows(world, chara, true);
    int32_t& score = world.m_Progress.m_nScore;
    score = int32_t(std::clamp<int64_t>(int64_t(score) + chara.m_Record.m_nScore, 0, kMaxStageScore));
    int dropped = 0;
    // The item is moved out first, so the character no longer holds it; without a hero it stays
    // carried.
    if (chara.m_pCarried && world.m_pHero) {
        const std::unique_ptr<cItem> carried = std::move(chara.m_pCarried);
        dropped = rules.ApplyItemPickup(world, carried->m_Record, *world.m_pHero);
    }
    // A clear returns before the character is marked dead or its links are dropped.
    if (world.m_nResult == RESULT_CLEAR || dropped == RESULT_CLEAR) return RESULT_CLEAR;
    world.ForgetCreator(chara.m_nId);
    chara.m_bDead = true;
    StartDeathAnimation(chara);
    return RESULT_RUNNING;
}

int Kill(cStageWorld& world, cStageRules& rules, cChara& chara) {
    if (&chara == world.m_pHero.get()) return RESULT_HERO_DEATH;
    return rules.Die(world, chara);
}

int Defeat(cStageWorld& world, cStageRules& rules, cChara& chara) {
    const int died = Kill(world, rules, chara);
    // Removed when the option is off or the death cleared the stage; otherwise it stays, dead, in
    // the list.
    if (SystemData().m_bKeepDefeated != 0 && died != RESULT_CLEAR)
        StageServices().PlaySystemSound(SE_ENEMY_DEATH);
    else
        world.RemoveChara(chara);
    return died;
}

int ApplyHpDeaths(cStageWorld& world, cStageRules& rules) {
    // The hero is checked first. Empty slots and characters no longer alive are skipped, and a
    // non-running result stops the walk.
    if (world.m_pHero && world.m_pHero->m_nHP <= 0) return RESULT_HERO_DEATH;
    for (size_t i = 0; i < world.m_lstChara.Slots(); ++i) {
        cChara* chara = world.m_lstChara.Slot(i);
        if (!chara || !chara->Alive()) continue;
        if (chara->m_bMarkedForRemoval) {
            world.RemoveChara(*chara);
        } else if (chara->m_nHP <= 0) {
            if (const int died = Defeat(world, rules, *chara); died != RESULT_RUNNING) return died;
        }
    }
    return RESULT_RUNNING;
}

void RemovePlayedOutDeaths(cStageWorld& world) {
    world.m_lstChara.ForEach([&world](cChara& chara) {
        if (chara.m_bDead && chara.m_bDeathPlayed) world.RemoveChara(chara);
    });
}
