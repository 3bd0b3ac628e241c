/*
 * Run-length records input words into the value and run lists of cReplayData, one pair for
 * direction bits and one for buttons, and plays them back from a position kept for each stream.
 * The streams advance independently, since a change in one does not break a run in the other. The
 * four globals hold the current and previous recordings with their start snapshots, and
 * ReplayStageStart rotates them at each stage start.
 */
#include "input/Replay.h"

#include <limits>

cReplay g_ReplayNow;
cReplay g_ReplayPrev;
cProgress g_ReplayNowStart;
cProgress g_ReplayPrevStart;

namespace {

void AppendToStream(cVector<int16_t>& values, cVector<int32_t>& runs, uint16_t value) {
    // Bits are stored in int16 by bit pattern and cast back to uint16 on playback, so values above
    // 32767 come back unchanged.
    const auto stored = static_cast<int16_t>(value);
    // Runs are u32 on disk; a full run starts a new one with the same value.
    if (!values.empty() && values.Items().back() == stored && !runs.empty() &&
        static_cast<uint32_t>(runs.Items().back()) < std::numeric_limits<uint32_t>::max()) {
        // Run counts are handled as unsigned, so a run may grow past the int32 maximum up to the
        // uint32 maximum.
        runs.Items().back() = static_cast<int32_t>(static_cast<uint32_t>(runs.Items().back()) + 1);
        return;
    }
    // A new value, an empty stream or a full run appends the value with a run of 1.
    values.push_back(stored);
    runs.push_back(1);
}

// Loaded recordings have run lists as long as their value lists; the
// shorter of the two still bounds playback should anything else build one.
bool StreamEnded(const cVector<int16_t>& values, const cVector<int32_t>& runs, size_t pos) {
    return pos >= values.size() || pos >= runs.size();
}

uint16_t NextFromStream(const cVector<int16_t>& values, const cVector<int32_t>& runs, size_t& pos, uint32_t& count) {
    const auto value = static_cast<uint16_t>(values[static_cast<long long>(pos)]);
    // count holds the frames already played of run pos. For example, a run of 3 returns its value
    // for 3 calls and moves pos on at the third.
    if (++count >= static_cast<uint32_t>(runs[static_cast<long long>(pos)])) {
        count = 0;
        ++pos;
    }
    return value;
}

}  // namespace

void cReplay::ReplayAppend(uint16_t dirBits, uint16_t btnBits) {
    AppendToStream(m_Data.m_anDir, m_Data.m_anDirRun, dirBits);
    AppendToStream(m_Data.m_anBtn, m_Data.m_anBtnRun, btnBits);
}

int cReplay::ReplayNext(uint16_t& dirBits, uint16_t& btnBits) {
    // Both streams are checked before either advances, so at the end neither position moves.
    if (StreamEnded(m_Data.m_anDir, m_Data.m_anDirRun, m_nDirPos) ||
        StreamEnded(m_Data.m_anBtn, m_Data.m_anBtnRun, m_nBtnPos))
        return 1;
    dirBits = NextFromStream(m_Data.m_anDir, m_Data.m_anDirRun, m_nDirPos, m_nDirCount);
    btnBits = NextFromStream(m_Data.m_anBtn, m_Data.m_anBtnRun, m_nBtnPos, m_nBtnCount);
    return 0;
}

void cReplay::ReplayReset() {
    m_Data.m_anDir.clear();
    m_Data.m_anDirRun.clear();
    m_Data.m_anBtn.clear();
    m_Data.m_anBtnRun.clear();
    ReplayRewind();
}

void cReplay::ReplayRewind() {
    m_nDirPos = m_nBtnPos = 0;
    m_nDirCount = m_nBtnCount = 0;
}

// Any value other than 0 selects the previous recording.
cReplay& ReplayRecording(int which) { return which == 0 ? g_ReplayNow : g_ReplayPrev; }

const cProgress& ReplayStartSnapshot(int which) { return which == 0 ? g_ReplayNowStart : g_ReplayPrevStart; }

uint32_t ReplayStageStart(const cProgress& playState, uint32_t nowMs) {
    // The whole current recording is copied into the previous one, then rewound so it plays from
    // the start.
    g_ReplayPrev = g_ReplayNow;
    g_ReplayPrev.ReplayRewind();
    // The snapshots rotate in the same order: the previous one takes the current one before the
    // current one is overwritten.
    g_ReplayPrevStart = g_ReplayNowStart;
    g_ReplayNowStart = playState;
    // ReplayReset also rewinds, so the new recording starts empty at position 0.
    g_ReplayNow.ReplayReset();
    g_ReplayNow.m_Data.m_nSeed = nowMs;
    return nowMs;
}

void ResetReplayRecordings() {
    // Seeds are zeroed as well, whereas ReplayStageStart sets a new one.
    for (cReplay* recording : {&g_ReplayNow, &g_ReplayPrev}) {
        recording->ReplayReset();
        recording->m_Data.m_nSeed = 0;
    }
    g_ReplayNowStart = cProgress();
    g_ReplayPrevStart = cProgress();
}
