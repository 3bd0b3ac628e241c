/*
 * Holds a character's animation state: a base player over its set's animations, and a list of
 * running animations. Flows append lead-ins to that list or put "アニメの実行" in front, and tags
 * remove, pause or resume entries. AnimeCell steps them all, drops finished runs, counts lead-in
 * frames down and takes the cell of the run Chosen picks, or else of the base; DrawnCell then adds
 * the record's cell and the set's offsets. The base setters do nothing until SetAnimeSet has
 * filled the set's animations.
 */
#include "stage/CharaAnime.h"

#include <algorithm>
#include <climits>

#include "core/RangeFault.h"
#include "core/Saturating.h"
#include "data/AnimeTables.h"
#include "data/Database.h"
#include "stage/StageObjects.h"

namespace {

// A copy of Anime entry n (a bad n is a range fault: entry 0); none when
// the table is empty.
bool CopyOfAnime(int nAnime, cAnimation& copy) {
    const std::vector<cAnimation>& table = AnimeTables().m_aAnime;
    if (table.empty()) return false;
    // A bad number is reported and entry 0 plays instead; for example, nAnime 7 in a five-entry
    // table plays entry 0.
    if (nAnime < 0 || size_t(nAnime) >= table.size()) {
        ReportRangeFault(eRangeKind::Vector, nAnime, table.size(), sizeof(cAnimation));
        nAnime = 0;
    }
    copy = table[size_t(nAnime)];
    return true;
}

// The base animation number the set has (a range fault otherwise); -1 for
// a set without animations, which shows nothing to step.
int BaseAnimeNumber(const cChara& chara, int a) {
    const size_t count = chara.m_BaseAnime.Animations().size();
    if (count == 0) return -1;
    if (a < 0 || size_t(a) >= count) {
        ReportRangeFault(eRangeKind::Vector, a, count, sizeof(cAnimation));
        // A bad number falls back to animation 0, the standing one.
        return 0;
    }
    return a;
}

bool SameTag(const RUNANIME& run, int32_t nTag) { return run.m_nTag == nTag; }

// The running animation shown: any lead-in that is not paused before the
// animations "アニメの実行" started (of those the front one); among lead-ins
// the one with the fewest frames left, until one has none left: from then on
// only a lead-in with none left and more than the chosen one wins.
const RUNANIME* Chosen(const std::vector<RUNANIME>& runs) {
    // a starts at INT_MAX, so the first timed run always passes r < a. For example, with timed
    // runs left at 2, 1, -3, 0: 2, 1 and -3 each win by r < a, 0 wins by the second test and sets
    // f, and a later -1 no longer replaces it because a < r fails.
    int64_t a = INT_MAX;
    const RUNANIME* b = nullptr;
    bool f = false;
    for (const RUNANIME& run : runs) {
        if (run.m_bPaused) continue;
        const int64_t r = run.m_nRemain;
        if (f) {
            if (r <= 0 && a <= 0 && a < r) {
                a = r;
                b = &run;
            }
        } else if (run.m_bTimed) {
            if (r <= 0 && a <= 0) {
                a = r;
                b = &run;
                f = true;
            } else if (r < a) {
                a = r;
                b = &run;
            }
        } else if (!b) {
            // An untimed run is taken only while nothing is chosen yet, and a goes back to INT_MAX
            // so that any later timed run replaces it.
            a = INT_MAX;
            b = &run;
        }
    }
    return b;
}

int32_t AsCell(int32_t value) { return value < 0 ? 0 : value; }

}  // namespace

void SetAnimeSet(cChara& chara, int s, bool bForce) {
    // An unforced call with the current set leaves both players untouched.
    if (!bForce && s == chara.m_nAnimeSet) return;
    chara.m_nAnimeSet = s;
    std::vector<cAnimation>& animations = chara.m_BaseAnime.Animations();
    animations.clear();
    // The offsets are zeroed so that an empty set table leaves DrawnCell adding nothing.
    chara.m_anSetCell = {};
    const auto& sets = Database().m_aAnimeSet;
    if (!sets.empty()) {
        const cDbAnimeSet& set = sets[s];  // a bad s: a range fault, entry 0
        animations = ConvertAnimeSet(set);
        chara.m_anSetCell = {set.m_nInvincibleCell, set.m_nBlockCell, set.m_nFlyCell};
    }
    chara.m_BaseAnime.Rewind();
}

void SetBaseAnime(cChara& chara, int a) {
    // A result of -1 skips the player; the fallback 0 after a range fault is still set.
    if (const int n = BaseAnimeNumber(chara, a); n >= 0) chara.m_BaseAnime.Set(n, true);
}

void ChangeBaseAnime(cChara& chara, int a) {
    if (const int n = BaseAnimeNumber(chara, a); n >= 0) chara.m_BaseAnime.Change(n, true);
}

int StandingAnime(const cChara& chara) { return chara.m_bFlying ? ANIME_FLY : ANIME_STAND; }
int MovingAnime(const cChara& chara) { return chara.m_bFlying ? ANIME_FLY_MOVE : ANIME_WALK; }

void AddLeadIn(cChara& chara, int nAnime, int32_t nSkip, int32_t nRemain, int32_t nCmdTime, bool bTail,
               int32_t nTag) {
    RUNANIME run;
    cAnimation copy;
    if (!CopyOfAnime(nAnime, copy)) return;
    if (nCmdTime > 1 && bTail) {
        // Held through the command: its first held frame lasts that much longer.
        auto held = std::find_if(copy.begin(), copy.end(), [](const ANIMEFRAME& f) { return f.bNoInterrupt == 1; });
        // For example, a held frame of 4 with nCmdTime 10 becomes 13; the sum is formed in 64 bits
        // before Saturated32.
        if (held != copy.end())
            held->nTime = Saturated32(int64_t(held->nTime) + nCmdTime - 1);
    }
    // Each run gets its own one-animation player over the copy, so the stretch never reaches the
    // shared table.
    run.player = cAnimePlayer({std::move(copy)});
    run.m_bTimed = true;
    run.m_nRemain = nRemain;
    run.m_nCmdTime = nCmdTime;
    run.m_nTag = nTag;
    run.player.Set(0, true);
    if (nSkip != 0) {
        int& counter = run.player.FrameCounter();
        // Moving the frame counter on by nSkip starts the lead-in part-way through.
        counter = Saturated32(int64_t(counter) + nSkip);
    }
    chara.m_lstRunAnime.push_back(std::move(run));
}

void PlayAnime(cChara& chara, int nAnime, int32_t nTag) {
    cAnimation copy;
    if (!CopyOfAnime(nAnime, copy)) return;
    RUNANIME run;
    run.player = cAnimePlayer({std::move(copy)});
    run.m_nTag = nTag;
    run.player.Set(0, true);
    // Inserted at the front, where Chosen meets it before the lead-ins.
    chara.m_lstRunAnime.insert(chara.m_lstRunAnime.begin(), std::move(run));
}

void RemoveAnimeByTag(cChara& chara, int32_t nTag) {
    std::erase_if(chara.m_lstRunAnime, [nTag](const RUNANIME& run) { return SameTag(run, nTag); });
}

void PauseAnimeByTag(cChara& chara, int32_t nTag) {
    std::erase_if(chara.m_lstRunAnime, [nTag](const RUNANIME& run) {
        // The sum is taken in 64 bits. nCmdTime 1 with m_nRemain -1 gives -1, so the run is
        // removed; with m_nRemain 0 it gives 0, so the run is only paused.
        return SameTag(run, nTag) && int64_t(run.m_nCmdTime) + run.m_nRemain - 1 < 0;
    });
    for (RUNANIME& run : chara.m_lstRunAnime)
        if (SameTag(run, nTag)) run.m_bPaused = true;
}

void ResumeAnimeByTag(cChara& chara, int32_t nTag) {
    for (RUNANIME& run : chara.m_lstRunAnime)
        if (SameTag(run, nTag)) run.m_bPaused = false;
}

void RemoveAllAnime(cChara& chara) { chara.m_lstRunAnime.clear(); }

int32_t AnimeCell(cChara& chara, bool bStill) {
    std::vector<RUNANIME>& runs = chara.m_lstRunAnime;
    if (!bStill) {
        chara.m_BaseAnime.Step();
        for (auto it = runs.begin(); it != runs.end();) {
            if (it->m_bPaused) {
                ++it;
                continue;
            }
            // A finished run is erased at once, and erase returns the next iterator, so no run is
            // skipped.
            if (it->player.Step() == ANIMECODE_END) {
                it = runs.erase(it);
                continue;
            }
            // The count goes on below zero, which Chosen's r <= 0 tests rely on, and stops at
            // INT_MIN.
            if (it->m_nRemain > INT_MIN) --it->m_nRemain;
            ++it;
        }
    }
    if (const RUNANIME* run = Chosen(runs)) return AsCell(run->player.Current());
    return AsCell(chara.m_BaseAnime.Current());
}

int32_t DrawnCell(const cChara& chara, int32_t nAnimeCell) {
    // Each offset counts only while its state holds: cell 10 with animation cell 2, invincible
    // with offset 20 and flying with offset 40, gives 72.
    int64_t cell = int64_t(chara.m_Record.m_nGraphicCell) + nAnimeCell;
    if (chara.m_nInvincible != 0) cell += chara.m_anSetCell[0];
    if (chara.m_bBlockChara) cell += chara.m_anSetCell[1];
    if (chara.m_bFlying) cell += chara.m_anSetCell[2];
    return Saturated32(cell);
}
