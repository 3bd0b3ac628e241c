/*
 * Repeats held directions per axis: each axis keeps its own hold counter, and RepeatDirections
 * rebuilds the direction bits from both axes' results.
 */
#include "input/DirectionRepeat.h"

#include <algorithm>

void cDirectionRepeat::SetTiming(int nDelay, int nInterval) {
    m_nDelay = nDelay;
    m_nInterval = std::max(nInterval, 1);
}

uint16_t cDirectionRepeat::Repeat(uint16_t bits, AXISHOLD& axis) const {
    if (bits != axis.wPrevious) {
        axis.wPrevious = bits;
        axis.nHold = 0;
        return bits;
    }
    ++axis.nHold;
    // With delay 18 and interval 6, a held direction shows when it begins and again at holds 18,
    // 24, 30 and so on.
    const bool due = axis.nHold >= m_nDelay && axis.nHold % m_nInterval == 0;
    return due ? bits : 0;
}

void cDirectionRepeat::RepeatDirections(INPUTWORD& word) {
    const uint16_t horizontal = Repeat(word.dirBits & kDirHorizontal, m_Horizontal);
    const uint16_t vertical = Repeat(word.dirBits & kDirVertical, m_Vertical);
    word.dirBits = static_cast<uint16_t>((word.dirBits & ~kDirAll) | horizontal | vertical);
}
