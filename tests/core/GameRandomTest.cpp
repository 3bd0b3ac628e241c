/*
 * Checks cGameRandom as a linear congruential generator with multiplier 214013 and increment
 * 2531011, whose state wraps modulo 2^32 and whose outputs stay within 0 to 32767.
 */
#include <gtest/gtest.h>

#include "core/GameRandom.h"

TEST(GameRandom, FollowsTheLinearCongruentialSequence) {
    cGameRandom random(1);
    // 1*214013+2531011 = 2745024 -> bits 16..30 = 41; then the C library's well-known sequence.
    EXPECT_EQ(random.Next(), 41);
    EXPECT_EQ(random.Next(), 18467);
    EXPECT_EQ(random.Next(), 6334);
    EXPECT_EQ(random.State(), 1 * 214013u * 214013u * 214013u + 2531011u * 214013u * 214013u +
                                  2531011u * 214013u + 2531011u);
}

TEST(GameRandom, WrapsModuloTwoToThe32nd) {
    cGameRandom random(0xFFFFFFFFu);
    int value = random.Next();
    // The unsigned product in the expectation wraps the same way.
    EXPECT_EQ(random.State(), 0xFFFFFFFFu * 214013u + 2531011u);
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 32767);
}
