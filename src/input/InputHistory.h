#pragma once
// What a player held over the last frames, for the flows' key conditions:
// 19 keys (ten direction states, "no button" and buttons 1 to 8), each a run
// list of up to 32 segments, newest first. Segment 0 is the ongoing state;
// its length counts the frames since that state began.
#include <array>
#include <cstdint>

#include "input/InputWord.h"

inline constexpr int kInputHistoryKeys = 19;
inline constexpr int kInputHistorySegments = 32;
inline constexpr int kHistoryDirectionKeys = 10;  // keys 0..9
inline constexpr int kHistoryAnyDirection = 9;
inline constexpr int kHistoryNoButton = 10;       // keys 11..18: buttons 1..8

struct INPUTSEGMENT {
    bool bPressed = false;
    int32_t nLength = 0;  // frames
    bool operator==(const INPUTSEGMENT&) const = default;
};

class cInputHistory {
public:
    cInputHistory() { Reset(); }

    // Every key back to 32 segments of (false, 0).
    void Reset();

    // Once per stage frame with the final word (after a replay took over).
    void Update(const INPUTWORD& word);

    // Segment nIndex (0 newest) of key nKey. Out-of-range numbers are range
    // faults and read element 0.
    const INPUTSEGMENT& Segment(int nKey, int nIndex) const;

    // 0..9: the first direction key whose ongoing state is pressed (0 when
    // none is, as right after a reset).
    int FirstActiveDirection() const;

    // The state key nKey tracks for this word: 0 no direction, 1..8 exactly
    // left, right, up, down, up-left, down-left, up-right, down-right, 9 any
    // direction, 10 no button, 11..18 button 1..8 held.
    static bool KeyState(int nKey, const INPUTWORD& word);

private:
    using SEGMENTS = std::array<INPUTSEGMENT, kInputHistorySegments>;
    std::array<SEGMENTS, kInputHistoryKeys> m_aKey;
};
