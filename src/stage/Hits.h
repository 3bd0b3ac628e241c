#pragma once
// The hit passes of a sub-step, in their fixed order: shots against the
// characters of the other groups (only on the sub-steps the shot-check
// schedule marks), characters against the characters of the other groups
// (body attacks), shots against the shots of the other groups (cancelling).
// Within a pass, pairs meet group by group and in list order; the order
// decides who dies first and which triggers run first, so it never changes.
//
// The broad phase (cStageWorld::m_bHitBroadPhase) files the boxes in a grid
// and visits only the pairs whose boxes overlap, in that same order. Hits
// and triggers move nothing; what may (a death's flows, an item's
// commands) makes it find the remaining pairs again from the boxes as they
// are then, so it meets exactly the pairs the plain walk over every pair
// meets.
class cStageWorld;
class cStageRules;

// 0; or 1 (the stage was cleared) or 2 (the hero was killed), which end the
// passes at once.
int HitPasses(cStageWorld& world, cStageRules& rules);
