/*
 * Draws a whole number between two bounds in either order from the stage's random generator.
 */
#include "flow/RandomRange.h"

#include <algorithm>
#include <cstdint>

#include "stage/StageWorld.h"

int RandomBetween(cStageWorld& world, int a, int b) {
    const int64_t low = std::min(a, b);
    const int64_t high = std::max(a, b);
    // For example, a = 5 and b = 2 give low 2 and a span of 4, so the result is 2 + draw % 4, in
    // 2..5.
    return static_cast<int>(low + world.m_Random.Next() % (high - low + 1));
}
