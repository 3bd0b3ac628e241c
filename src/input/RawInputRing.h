#pragma once
// The input of past frames, run-length encoded: for the direction bits and
// for the buttons separately, a ring of 32 (value, run) entries. A value
// that holds for many frames costs one entry, so the ring reaches back at
// least 32 changes.
#include <array>
#include <cstdint>

#include "input/InputWord.h"

inline constexpr int kRawInputRingSize = 32;

class cRawInputRing {
public:
    // Once per frame with the word of the frame.
    void Update(const INPUTWORD& word);

    // The word nFramesAgo frames back (0: the latest update). Fields that lie
    // further back than the ring reaches read 0; a negative count reads the
    // latest word.
    INPUTWORD At(int nFramesAgo) const;

private:
    struct RUN {
        uint16_t wValue = 0;
        int32_t nRun = 0;
    };
    struct STREAM {
        std::array<RUN, kRawInputRingSize> aRun{};
        int nCurrent = 0;
        void Update(uint16_t value);
        uint16_t At(int nFramesAgo) const;
    };
    STREAM m_Directions;
    STREAM m_Buttons;
};
