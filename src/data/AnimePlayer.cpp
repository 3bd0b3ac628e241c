/*
 * Steps through a set of animations one tick at a time, counting ticks against each frame's
 * duration. It acts on the negative code frames (hold, loop, jump, end) as soon as it lands on
 * one. CurrentFrame bounds-checks both indices, so a bad animation or frame number gives cell 0
 * instead of a read past the end.
 */
#include "data/AnimePlayer.h"

const ANIMEFRAME* cAnimePlayer::CurrentFrame() const {
    if (m_nAnime < 0 || static_cast<std::size_t>(m_nAnime) >= m_aAnimation.size()) return nullptr;
    const cAnimation& anime = m_aAnimation[static_cast<std::size_t>(m_nAnime)];
    if (m_nFrame < 0 || static_cast<std::size_t>(m_nFrame) >= anime.size()) return nullptr;
    return &anime[static_cast<std::size_t>(m_nFrame)];
}

int32_t cAnimePlayer::Current() const {
    const ANIMEFRAME* frame = CurrentFrame();
    return frame ? frame->nCell : 0;
}

int32_t cAnimePlayer::Step() {
    if (m_aAnimation.empty()) return 0;
    const ANIMEFRAME* frame = CurrentFrame();
    // An end frame is never left: the owner sees -4 and removes the player.
    if (frame && frame->nCell == ANIMECODE_END) return ANIMECODE_END;
    ++m_nCount;
    // The count is raised before the test. With nTime 3, the frame advances on the third Step;
    // with nTime 0 or less, it advances on the first.
    if (frame && m_nCount >= frame->nTime) {
        m_nCount = 0;
        ++m_nFrame;
        if (const ANIMEFRAME* next = CurrentFrame()) {
            switch (next->nCell) {
                // A jump passes bForce, so it switches even when the frame being left is
                // no-interrupt.
                case ANIMECODE_JUMP: Set(next->nTime, true); break;
                case ANIMECODE_LOOP: m_nFrame = 0; break;
                // Steps back to the previous frame with its count at 0. That frame shows again for
                // its full time, then lands on the hold code again.
                case ANIMECODE_HOLD: --m_nFrame; break;
                default: break;
            }
        }
    }
    return Current();
}

bool cAnimePlayer::Set(int a, bool bForce) {
    if (!bForce) {
        const ANIMEFRAME* frame = CurrentFrame();
        if (frame && frame->bNoInterrupt) return false;
    }
    m_nAnime = a;
    m_nFrame = 0;
    m_nCount = 0;
    return true;
}

bool cAnimePlayer::Change(int a, bool bForce) {
    if (a == m_nAnime) return true;
    return Set(a, bForce);
}
