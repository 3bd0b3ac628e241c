/*
 * Turns database animation and effect entries into run-time frame lists. Durations in tenths of a
 * second become frames, and each list gets a closing code frame. The file also keeps one
 * process-wide set of tables. Entry 0 of each database gets the looping no-interrupt form; the
 * other entries end with an end frame.
 */
#include "data/AnimeTables.h"

#include "core/Saturating.h"

namespace {

// Entry 0 shows its cells without ever advancing and loops; every other
// entry runs its frames and ends.
cAnimation Finish(cAnimation frames, bool bNoneEntry) {
    if (bNoneEntry) {
        for (ANIMEFRAME& frame : frames) {
            frame.nTime = 0;
            frame.bNoInterrupt = 1;
        }
        // The loop code frame is no-interrupt as well.
        frames.push_back({ANIMECODE_LOOP, 0, 1});
    } else {
        frames.push_back({ANIMECODE_END, 0, 0});
    }
    return frames;
}

}  // namespace

int32_t FramesOfTenths(int64_t nTenths) {
    // 5 tenths gives 30 frames. The 64-bit product is clamped, so a very large stored time gives
    // INT32_MAX instead of wrapping.
    return Saturated32(nTenths * kFramesPerTenth);
}

cAnimation ConvertAnime(const cDbAnime& anime, bool bNoneEntry) {
    cAnimation frames;
    frames.reserve(anime.m_aFrame.size() + 1);
    int32_t held = 0;
    for (const cDbAnimeFrame& frame : anime.m_aFrame) {
        // Once a held frame is seen, it and every later frame are marked no-interrupt.
        if (frame.m_bHold) held = 1;
        frames.push_back({frame.m_nCell, FramesOfTenths(frame.m_nTime), held});
    }
    return Finish(std::move(frames), bNoneEntry);
}

cAnimation ConvertEffect(const cDbEffect& effect, bool bNoneEntry) {
    cAnimation frames;
    frames.reserve(effect.m_aPart.size() + 1);
    for (const cDbEffectPart& part : effect.m_aPart) frames.push_back({part.m_nCell, FramesOfTenths(part.m_nTime), 0});
    return Finish(std::move(frames), bNoneEntry);
}

std::vector<cAnimation> ConvertAnimeSet(const cDbAnimeSet& set) {
    std::vector<cAnimation> animations;
    for (const cDbAnime& anime : set.m_aAnime) {
        cAnimation& frames = animations.emplace_back();
        for (const cDbAnimeFrame& frame : anime.m_aFrame)
            frames.push_back({frame.m_nCell, FramesOfTenths(frame.m_nTime), 1});
        frames.push_back({ANIMECODE_LOOP, 0, 1});
    }
    return animations;
}

cAnimeTables BuildAnimeTables(const cDatabase& database) {
    cAnimeTables tables;
    size_t n = 0;
    // n++ == 0 is true for the first entry only.
    for (const cDbAnime& anime : database.m_aAnime) tables.m_aAnime.push_back(ConvertAnime(anime, n++ == 0));
    n = 0;
    for (const cDbEffect& effect : database.m_aEffect) tables.m_aEffect.push_back(ConvertEffect(effect, n++ == 0));
    return tables;
}

namespace {
cAnimeTables& Holder() {
    // A function-local static, built on first use. The reference returned by AnimeTables always
    // names this one object, but references into its vectors do not survive a SetAnimeTables.
    static cAnimeTables tables;
    return tables;
}
}  // namespace

const cAnimeTables& AnimeTables() { return Holder(); }
void SetAnimeTables(cAnimeTables tables) { Holder() = std::move(tables); }
