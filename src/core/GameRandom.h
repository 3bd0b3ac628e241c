#pragma once
// The game's one random generator: a 32-bit linear congruential generator.
// Replays depend on the exact sequence and on the order of draws, so it is
// owned by the stage and nothing else draws from it.
#include <cstdint>

class cGameRandom {
public:
    explicit cGameRandom(uint32_t seed = 0) : m_dwState(seed) {}
    void Seed(uint32_t seed) { m_dwState = seed; }
    uint32_t State() const { return m_dwState; }
    // 0..32767: bits 16 to 30 of the new state.
    int Next() {
        m_dwState = m_dwState * 214013u + 2531011u;
        return static_cast<int>((m_dwState >> 16) & 0x7FFF);
    }

private:
    uint32_t m_dwState;
};
