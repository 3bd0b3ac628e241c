#pragma once
// A uniform whole number between two bounds from the stage's one random
// generator.
class cStageWorld;

// From the smaller to the larger of a and b (either order), with exactly one
// draw: smaller + draw % (larger - smaller + 1), in 64 bits so that the
// widest ranges do not overflow.
int RandomBetween(cStageWorld& world, int a, int b);
