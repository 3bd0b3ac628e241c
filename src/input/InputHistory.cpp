/*
 * Keeps, for each of 19 keys, a list of runs, newest first. Update extends the newest run while a
 * key's state stays the same and otherwise pushes a new run, dropping the oldest. KeyState maps a
 * word to each key's state, and Segment reads runs with range checking.
 */
#include "input/InputHistory.h"

#include <algorithm>
#include <limits>

#include "core/RangeFault.h"

namespace {

// dirBits each exact direction key (1..8) stands for.
constexpr uint16_t kExactDirections[] = {
    kDirLeft,
    kDirRight,
    kDirUp,
    kDirDown,
    kDirUp | kDirLeft,
    kDirDown | kDirLeft,
    kDirUp | kDirRight,
    kDirDown | kDirRight,
};

// An out-of-range index is reported and mapped to 0, so the caller still gets a valid element.
int CheckedIndex(int index, int count, size_t elementSize) {
    if (index >= 0 && index < count) return index;
    ReportRangeFault(eRangeKind::Vector, index, static_cast<size_t>(count), elementSize);
    return 0;
}

}  // namespace

void cInputHistory::Reset() {
    for (SEGMENTS& segments : m_aKey) segments.fill(INPUTSEGMENT());
}

bool cInputHistory::KeyState(int nKey, const INPUTWORD& word) {
    if (nKey == 0) return word.dirBits == 0;
    // The match is exact: up plus left is key 5 and counts as neither key 1 nor key 3.
    if (nKey < kHistoryAnyDirection) return word.dirBits == kExactDirections[nKey - 1];
    if (nKey == kHistoryAnyDirection) return (word.dirBits & kDirAll) != 0;
    if (nKey == kHistoryNoButton) return word.buttons == 0;
    // For keys 11 to 18, nKey minus 10 is the button number, so key 11 is button 1.
    if (nKey < kInputHistoryKeys) return (word.buttons & ButtonBit(nKey - kHistoryNoButton)) != 0;
    return false;
}

void cInputHistory::Update(const INPUTWORD& word) {
    for (int key = 0; key < kInputHistoryKeys; ++key) {
        SEGMENTS& segments = m_aKey[static_cast<size_t>(key)];
        const bool state = KeyState(key, word);
        if (segments[0].bPressed == state) {
            // The length saturates at the int32 maximum instead of wrapping.
            if (segments[0].nLength < std::numeric_limits<int32_t>::max()) ++segments[0].nLength;
            continue;
        }
        // Shifting right by one drops segment 31 and frees slot 0 for the new state.
        std::shift_right(segments.begin(), segments.end(), 1);
        segments[0] = INPUTSEGMENT{state, 1};
    }
}

const INPUTSEGMENT& cInputHistory::Segment(int nKey, int nIndex) const {
    const int key = CheckedIndex(nKey, kInputHistoryKeys, sizeof(SEGMENTS));
    const int index = CheckedIndex(nIndex, kInputHistorySegments, sizeof(INPUTSEGMENT));
    return m_aKey[static_cast<size_t>(key)][static_cast<size_t>(index)];
}

int cInputHistory::FirstActiveDirection() const {
    for (int key = 0; key < kHistoryDirectionKeys; ++key)
        if (m_aKey[static_cast<size_t>(key)][0].bPressed) return key;
    return 0;
}
