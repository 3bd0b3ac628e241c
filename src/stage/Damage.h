#pragma once
// What a hit does to a character: damage through defence, HP and SP
// changes with their gauges, knock-back, and death with its score, its
// drop and its death animation. Damage, score and HP sums are taken in 64
// bits and clamped, so that no stored value (a power of -2^31, a score near
// 2^31) can overflow them.
#include <cstdint>

#include "stage/StageObjects.h"

class cStageWorld;
class cStageRules;

inline constexpr int kMaxDamage = 999999;
inline constexpr int kMaxStageScore = 999999;
inline constexpr int kMaxImpact = 20;
inline constexpr int kGaugeFrames = 120;
inline constexpr int kGaugeDots = 50;

// What one attacker brings to a hit, taken before the hit changes anything:
// power, impact, hit effect, the push direction and the attacker's box (the
// hit effect shows on the overlap of the two boxes).
struct sBlow {
    int64_t nPower = 0;
    int nImpact = 0;
    int nHitEffect = 0;
    double dDirX = 0, dDirY = 0;
    sBox box;
};

// A body attack pushes along the attacker's velocity, vertically only when
// it flies or falls faster than eight frames of gravity make it.
sBlow BodyBlow(const cStageWorld& world, const cChara& attacker);
// A moving shot pushes along its velocity, a strike the way it faces.
sBlow ShotBlow(const cShot& shot);

// The hit: damage (power less defence, 0..999999) taken from the HP with
// the gauge shown, the hit effect between victimBox and the blow's box,
// the knock-back, then triggers 1 (power non-zero) and 2 (impact
// non-zero). True when the HP reached 0.
bool TakeBlow(cStageWorld& world, cStageRules& rules, cChara& victim, const sBlow& blow, const sBox& victimBox);
bool DamageBody(cStageWorld& world, cStageRules& rules, cChara& victim, const cChara& attacker);
bool DamageShot(cStageWorld& world, cStageRules& rules, cChara& victim, const cShot& shot);

// HP += delta within 0..maximum (a negative maximum counts as 0). Without
// bForce an invincible character loses nothing. With bShowGauge a change
// that leaves HP above 0 shows the gauge. True when HP is 0 afterwards.
bool ChangeHP(cChara& chara, int64_t delta, bool bForce, bool bShowGauge);
// The same for SP, which invincibility does not protect.
bool ChangeSP(cChara& chara, int64_t delta, bool bShowGauge);

// Sets the knock-back impulses for an impact along (dirX, dirY): the
// impact less the character's resistance (at most 20 units of 16 dots of
// push), split between the axes by the direction.
void Knockback(const cStageWorld& world, cChara& chara, int nImpact, double dirX, double dirY);

// The death: trigger 3 and the death flows, the score, the carried item
// given to the hero; 1 when that clears the stage (nothing more happens
// then). Otherwise the links its creations hold to it are dropped, it is
// dead and its death animation starts; 0.
int Die(cStageWorld& world, cStageRules& rules, cChara& chara);
// 2 for the hero (the frame runs the hero's death); else the death.
int Kill(cStageWorld& world, cStageRules& rules, cChara& chara);
// A computer character whose HP ran out in its own flows or a command's:
// killed, then with the keep-defeated option left dead in its list (sound
// 9) unless its death cleared the stage, without it removed. The death's
// result.
int Defeat(cStageWorld& world, cStageRules& rules, cChara& chara);
// After commands lowered HP to 0: 2 when it is the hero's; else characters
// marked for removal go and those without HP are defeated, a clear ending
// the walk.
int ApplyHpDeaths(cStageWorld& world, cStageRules& rules);
// The update half of the drawing: dead characters whose death animation has
// played out leave the stage.
void RemovePlayedOutDeaths(cStageWorld& world);
