#include "flow/KeySequence.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "data/SystemData.h"
#include "input/InputHistory.h"
#include "stage/StageObjects.h"

namespace {

constexpr int kOldestSegment = kInputHistorySegments - 1;
enum eKeyState : uint8_t { KEY_IGNORED = 0, KEY_PRESSED = 1, KEY_RELEASED = 2 };
enum eKeyMode : int { KEYS_ALL = 0, KEYS_ANY = 1, KEYS_ONE = 2 };

// The key a condition's entry reads for an owner facing left when the
// condition is mirrored: left and right swap, and so do the diagonals.
constexpr std::array<int, kInputHistoryKeys> kMirrored = {0,  2,  1,  3,  4,  7,  8,  5,  6,  9,
                                                          10, 11, 12, 13, 14, 15, 16, 17, 18};

// Where each key's history stands at the moment being looked at: the
// segment, and how many of its frames lie at or before that moment. Only
// the keys the sequence reads are followed (most name two or three of the
// nineteen, and the window tries step back frame by frame).
class cKeyCursors {
public:
    // The keys to follow.
    struct sKeys {
        std::array<int, kInputHistoryKeys> anKey{};
        int nCount = 0;
        const int* begin() const { return anKey.data(); }
        const int* end() const { return anKey.data() + nCount; }
    };

    cKeyCursors(const cInputHistory& history, const sKeys& keys) : m_History(history), m_Keys(keys) {
        for (int key : m_Keys) m_aCursor[size_t(key)] = {0, Length(key, 0)};
    }

    void Back(int64_t frames) {
        for (int key : m_Keys) {
            sCursor& c = m_aCursor[size_t(key)];
            c.nFrames -= frames;
            while (c.nFrames < 0 && c.nSegment < kOldestSegment) c.nFrames += Length(key, ++c.nSegment);
            // None of this segment is left: the moment lies in the last frame of the older one.
            if (c.nFrames == 0 && c.nSegment < kOldestSegment) c.nFrames = Length(key, ++c.nSegment);
        }
    }

    void Forward(int64_t frames) {
        for (int key : m_Keys) {
            sCursor& c = m_aCursor[size_t(key)];
            c.nFrames += frames;
            while (c.nSegment > 0 && c.nFrames > Length(key, c.nSegment)) c.nFrames -= Length(key, c.nSegment--);
        }
    }

    bool Pressed(int key) const { return m_History.Segment(key, m_aCursor[size_t(key)].nSegment).bPressed; }
    int64_t Frames(int key) const { return m_aCursor[size_t(key)].nFrames; }

private:
    struct sCursor {
        int nSegment = 0;
        int64_t nFrames = 0;
    };
    int64_t Length(int key, int segment) const { return m_History.Segment(key, segment).nLength; }

    const cInputHistory& m_History;
    const sKeys& m_Keys;
    std::array<sCursor, kInputHistoryKeys> m_aCursor{};
};

struct sKeyTest {
    bool bHolds = false;
    int64_t nSpan = 0;  // frames to step back to just before the matched state began
};

bool KeyHolds(const cEdKeyCondition& cond, uint8_t state, bool bPressed, int64_t frames) {
    if (state == KEY_PRESSED)
        return bPressed && (cond.m_bAnyHold ? frames > 0 : cond.m_nHoldMin <= frames && frames <= cond.m_nHoldMax);
    if (state == KEY_RELEASED) return !bPressed && frames > 0;
    return false;
}

sKeyTest Test(const cEdKeyCondition& cond, const cKeyCursors& cursors, bool bMirror) {
    int holding = 0, failing = 0;
    int64_t span = 0;
    // A short key vector leaves the keys it does not reach ignored.
    const int count = std::min<int>(int(cond.m_abKey.size()), kInputHistoryKeys);
    for (int entry = 0; entry < count; ++entry) {
        const uint8_t state = cond.m_abKey[entry];
        if (state == KEY_IGNORED) continue;
        const int key = bMirror ? kMirrored[size_t(entry)] : entry;
        const int64_t frames = cursors.Frames(key);
        if (!KeyHolds(cond, state, cursors.Pressed(key), frames)) {
            ++failing;
            continue;
        }
        ++holding;
        if (holding == 1 || cond.m_nKeyMode == KEYS_ONE)
            span = frames;
        else
            span = cond.m_nKeyMode == KEYS_ALL ? std::min(span, frames) : std::max(span, frames);
    }
    sKeyTest test;
    test.nSpan = span;
    switch (cond.m_nKeyMode) {
    case KEYS_ALL: test.bHolds = failing == 0; break;
    case KEYS_ANY: test.bHolds = holding > 0; break;
    case KEYS_ONE: test.bHolds = holding == 1; break;
    default: break;
    }
    return test;
}

}  // namespace

bool MatchKeySequence(const std::vector<const cEdKeyCondition*>& conditions, int nWindow, const cChara& owner,
                      const cInputHistory& history) {
    if (conditions.empty()) return true;
    const bool bFacingLeft = owner.m_nDir == 0;
    std::array<bool, kInputHistoryKeys> read{};
    for (const cEdKeyCondition* cond : conditions) {
        const int count = std::min<int>(int(cond->m_abKey.size()), kInputHistoryKeys);
        const bool mirror = cond->m_bMirror && bFacingLeft;
        for (int entry = 0; entry < count; ++entry)
            if (cond->m_abKey[entry] != KEY_IGNORED) read[size_t(mirror ? kMirrored[size_t(entry)] : entry)] = true;
    }
    cKeyCursors::sKeys keys;
    for (int key = 0; key < kInputHistoryKeys; ++key)
        if (read[size_t(key)]) keys.anKey[size_t(keys.nCount++)] = key;
    cKeyCursors cursors(history, keys);
    auto test = [&](size_t i) {
        const cEdKeyCondition& cond = *conditions[i];
        return Test(cond, cursors, cond.m_bMirror && bFacingLeft);
    };

    size_t i = conditions.size() - 1;
    sKeyTest result = test(i);
    if (!result.bHolds) return false;
    while (i > 0) {
        cursors.Back(result.nSpan);
        --i;
        result = test(i);
        if (result.bHolds) continue;
        if (nWindow <= 0) return false;
        for (int tries = 0; tries < nWindow && !result.bHolds; ++tries) {
            cursors.Back(1);
            result = test(i);
        }
        if (result.bHolds) continue;
        // Last chance: the step began together with the next one. That
        // counts only when the next step is not already under way then
        // (two buttons pressed in one frame are not a sequence), unless the
        // project lets such presses count.
        cursors.Forward(int64_t(nWindow) + 1);
        result = test(i);
        if (!result.bHolds) return false;
        if (!SystemData().m_nSetting38 && test(i + 1).bHolds) return false;
    }
    return true;
}
