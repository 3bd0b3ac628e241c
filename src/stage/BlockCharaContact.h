#pragma once
// Block characters are solid for every other character: landing on them,
// riding, being pushed and crushed by them. Gives 0, or 2 when the contact
// kills the character.
//
// A walking character that comes down onto a block character lands on it
// (trace "D Hit"); one that stands on a block character rides it: the
// platform's id in m_nPlatform, its x in m_dPlatformX and the rider's y
// relative to the platform's (rider y - platform y) in m_dPlatformOffsetY.
// A flying character never rides.
class cStageWorld;
class cStageRules;
class cChara;

int TouchBlockChara(cStageWorld& world, cStageRules& rules, cChara& chara);
