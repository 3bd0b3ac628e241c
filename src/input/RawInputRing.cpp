/*
 * Each stream keeps its runs in a ring. Update lengthens the newest run or starts a new one over
 * the oldest entry, and At walks back run by run, subtracting lengths.
 */
#include "input/RawInputRing.h"

#include <algorithm>
#include <limits>

void cRawInputRing::STREAM::Update(uint16_t value) {
    RUN& current = aRun[static_cast<size_t>(nCurrent)];
    if (current.wValue == value) {
        // The run stops growing at the int32 maximum instead of overflowing.
        if (current.nRun < std::numeric_limits<int32_t>::max()) ++current.nRun;
        return;
    }
    // Starting a new run overwrites the oldest of the 32 entries.
    nCurrent = (nCurrent + 1) % kRawInputRingSize;
    aRun[static_cast<size_t>(nCurrent)] = RUN{value, 1};
}

uint16_t cRawInputRing::STREAM::At(int nFramesAgo) const {
    int64_t remaining = std::max(nFramesAgo, 0);
    int index = nCurrent;
    for (int step = 0; step < kRawInputRingSize; ++step) {
        const RUN& run = aRun[static_cast<size_t>(index)];
        // For example, with a newest run of 3 and an older run of 5, frames 0..2 read the newest
        // value, 3..7 the older one, and 8 goes further back.
        if (remaining < run.nRun) return run.wValue;
        remaining -= run.nRun;
        index = (index + kRawInputRingSize - 1) % kRawInputRingSize;
    }
    // Runs never written have length 0 and are passed over. Once all 32 runs are used up, the
    // value is 0.
    return 0;
}

void cRawInputRing::Update(const INPUTWORD& word) {
    m_Directions.Update(word.dirBits);
    m_Buttons.Update(word.buttons);
}

INPUTWORD cRawInputRing::At(int nFramesAgo) const {
    return INPUTWORD{m_Directions.At(nFramesAgo), m_Buttons.At(nFramesAgo)};
}
