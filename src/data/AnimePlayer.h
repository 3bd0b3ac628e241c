#pragma once
// The frame sequencer every animated thing uses: characters, items, shots,
// effect images. It runs run-time frames converted from the databases.
#include <cstddef>
#include <cstdint>
#include <vector>

// One run-time frame: a cell, or a code in nCell; its duration in frames
// (for a jump: the target animation); the not-interruptible flag.
struct ANIMEFRAME {
    int32_t nCell;
    int32_t nTime;
    int32_t bNoInterrupt;
    bool operator==(const ANIMEFRAME&) const = default;
};

enum eAnimeCode : int32_t {
    ANIMECODE_HOLD = -1,  // stay on the frame before it
    ANIMECODE_LOOP = -2,  // back to frame 0
    ANIMECODE_JUMP = -3,  // forced switch to the animation in nTime
    ANIMECODE_END = -4,   // finished; the owner removes the animation
};

using cAnimation = std::vector<ANIMEFRAME>;

class cAnimePlayer {
public:
    cAnimePlayer() = default;
    explicit cAnimePlayer(std::vector<cAnimation> animations) : m_aAnimation(std::move(animations)) {}

    // Advances one frame and returns the cell to show (0 with no animations).
    int32_t Step();
    // Starts animation a at its first frame; refused (false) while the
    // current frame cannot be interrupted, unless forced.
    bool Set(int a, bool bForce);
    // As Set, but true at once without a restart when a is already current.
    bool Change(int a, bool bForce);
    // The current frame's cell or code, without advancing.
    int32_t Current() const;

    std::vector<cAnimation>& Animations() { return m_aAnimation; }
    const std::vector<cAnimation>& Animations() const { return m_aAnimation; }
    int AnimationNo() const { return m_nAnime; }
    int FrameIndex() const { return m_nFrame; }
    int& FrameCounter() { return m_nCount; }
    // Back to the first frame of the current animation.
    void Rewind() { m_nFrame = m_nCount = 0; }

private:
    const ANIMEFRAME* CurrentFrame() const;

    std::vector<cAnimation> m_aAnimation;
    int m_nAnime = 0;
    int m_nFrame = 0;
    int m_nCount = 0;
};
