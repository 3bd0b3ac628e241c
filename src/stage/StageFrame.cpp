/*
 * Runs one frame of stage logic. It counts the clear time and the time limit, clears per-frame
 * flags, then runs the world's sub-steps until one of them ends the frame with a clear or the
 * hero's death. Each sub-step starts every character's step and advances scrolling. It then lets
 * block characters act, then the hero, then the other characters, and finally moves shots and
 * checks floor events, hits and pickups through cStageRules. Finish logs and applies a hero death,
 * which Die may still turn into a clear.
 */
#include "stage/StageFrame.h"

#include <algorithm>
#include <cmath>

#include "core/Report.h"
#include "stage/Damage.h"
#include "stage/KeepArea.h"
#include "stage/StageRules.h"
#include "stage/StageServices.h"
#include "stage/StageWorld.h"

namespace {

// Clear time is counted in hundredths of a second and stops at this cap.
constexpr int kMaxPlayTime = 599999;  // 99:59.99

// How a step of the sub-step loop ends it: not at all, with a clear, or
// with the hero's death (and the trace of its cause).
struct sStop {
    eFrameEnd end = eFrameEnd::Draw;
    const char* szTrace = nullptr;
    bool Stops() const { return end != eFrameEnd::Draw; }
};

// Any result other than a clear or a hero death gives a Draw end, which does not stop the loop.
sStop ByResult(int result, const char* trace = nullptr) {
    if (result == RESULT_CLEAR) return {eFrameEnd::Cleared, nullptr};
    if (result == RESULT_HERO_DEATH) return {eFrameEnd::HeroDied, trace};
    return {};
}

sStop HeroDeath(const char* trace = nullptr) { return {eFrameEnd::HeroDied, trace}; }

bool Crushed(const cChara& chara) {
    const auto& b = chara.m_abBlocked;
    // Being blocked on both horizontal sides, or on both vertical sides, counts as being crushed.
    return (b[SIDE_LEFT] && b[SIDE_RIGHT]) || (b[SIDE_UP] && b[SIDE_DOWN]);
}

class cFrameRunner {
public:
    // The sub-step count is read once, when the runner is made, and holds for the whole frame.
    cFrameRunner(cStageWorld& world, cStageRules& rules) : w(world), r(rules), m_nL(world.SubSteps()) {}

    sFrameOutcome Run() {
        CountClearTime();
        sStop stop = CountTimeLimit();
        if (!stop.Stops()) {
            ClearFrameFlags();
            // Sub-steps are numbered from 1. A death from the time limit skips all of them.
            for (int s = 1; s <= m_nL && !stop.Stops(); ++s) stop = SubStep(s);
        }
        return Finish(stop);
    }

private:
    void CountClearTime() {
        // Once the time reaches the cap it stays there and frames stop counting.
        if (w.m_nPlayTime > kMaxPlayTime - 1) return;
        ++w.m_nPlayFrames;
        // At 60 frames a second, 90 frames give 90 * 100 / 60 = 150, that is 1.50 seconds.
        w.m_nPlayTime = int(std::min<long long>(kMaxPlayTime, (long long)w.m_nPlayFrames * 100 / 60));
    }

    sStop CountTimeLimit() {
        if (w.m_bNoTimeLimit) return {};
        // The limit loses one unit every 60 frames; m_nTimeFrames counts up to that.
        if (++w.m_nTimeFrames < 60) return {};
        w.m_nTimeFrames = 0;
        int time = w.m_nTime - 1;
        // A time above 999 is cut to 999 after the decrement, so 1500 becomes 999.
        if (time >= 1000) time = 999;
        const bool up = time <= 0;
        w.m_nTime = std::max(0, time);
        // Time running out kills only a hero who is still alive; the time stays at 0.
        if (up && w.HeroAlive()) return HeroDeath();
        return {};
    }

    void ClearFrameFlags() {
        if (w.m_pHero) {
            r.ClearFlowFlags(w, *w.m_pHero);
            w.m_pHero->m_nRiddenBy = kNoObject;
            w.m_pHero->m_bScreenLock = false;  // the hero's warp to a screen point holds one frame
        }
        w.m_lstChara.ForEach([&](cChara& chara) {
            // Dead characters keep their flow flags, but every character's rider link is reset.
            if (!chara.m_bDead) r.ClearFlowFlags(w, chara);
            chara.m_nRiddenBy = kNoObject;
        });
    }

    sStop SubStep(int s) {
        w.CompactLists();
        w.m_nSubStep = s;
        ++w.m_nSubStepCount;
        r.Activate(w);
        // Lifetimes count down only while the hero is alive.
        if (w.HeroAlive()) CountDownLifetimes(w);
        w.m_lstChara.ForEach([&](cChara& chara) { StartCharaSubStep(chara); });
        if (cPlayer* hero = w.m_pHero.get()) {
            StartCharaSubStep(*hero);
            hero->m_nPrevDir = hero->m_nDir;
        }
        // Each scroll axis advances once per sub-step.
        for (cScrollAxis& axis : w.m_Scroll) axis.Advance();

        if (w.HeroAlive()) {
            sStop stop = ForEachActingChara(true);
            if (stop.Stops()) return stop;
            stop = HeroSubStep(*w.m_pHero);
            if (stop.Stops()) return stop;
        }
        if (w.HeroAlive()) {
            const sStop stop = ForEachActingChara(false);
            if (stop.Stops()) return stop;
        }
        MoveShots();
        // Objects outside the keep areas are removed only in a frame's first sub-step.
        if (s == 1 && w.HeroAlive()) RemoveOutsideKeepAreas(w);
        // If the hero is dead but nothing stopped the step, the floor events, hits and pickups of
        // this sub-step are skipped.
        if (!w.HeroAlive()) return {};
        if (sStop stop = ByResult(r.FloorEvent(w, *w.m_pHero)); stop.Stops()) return stop;
        if (sStop stop = ByResult(r.HitPasses(w)); stop.Stops()) return stop;
        return ByResult(r.ItemPickups(w));
    }

    void StartCharaSubStep(cChara& chara) {
        if (chara.m_nInvTimer > 0) --chara.m_nInvTimer;
        // Each hit-by entry counts down by one per sub-step and is dropped once it reaches 0.
        for (auto& entry : chara.m_lstHitBy) --entry.second;
        std::erase_if(chara.m_lstHitBy, [](const auto& entry) { return entry.second <= 0; });
        chara.m_abBlocked.fill(false);
        chara.m_dPrevX = chara.m_dX;
        chara.m_dPrevY = chara.m_dY;
        // The position and box are saved before any movement, for the later tests of this
        // sub-step.
        chara.m_PrevBox = {chara.m_dX, chara.m_dY, chara.m_dX2, chara.m_dY2};
    }

    // Block characters (bBlockCharas) or the other characters, in list order.
    sStop ForEachActingChara(bool bBlockCharas) {
        for (size_t i = 0; i < w.m_lstChara.Slots(); ++i) {
            cChara* chara = w.m_lstChara.Slot(i);
            // Slots are walked by index. Empty slots, characters not alive or not present, and
            // characters of the other group are skipped.
            if (!chara || !chara->Alive() || !chara->m_bPresent || chara->m_bBlockChara != bBlockCharas) continue;
            const sStop stop = CharaSubStep(*chara);
            if (stop.Stops()) return stop;
            // A hero killed without a stopping result ends the pass without a stop.
            if (!w.HeroAlive()) return {};
        }
        return {};
    }

    sStop RunHpDeaths() {
        // HP deaths are applied only when something during Act set m_bHpCheck. The flag is cleared
        // first, so it fires once.
        if (!w.m_bHpCheck) return {};
        w.m_bHpCheck = false;
        return ByResult(r.ApplyHpDeaths(w));
    }

    sStop CharaSubStep(cChara& c) {
        w.m_bHpCheck = false;
        // When Act returns true, no movement runs: the character is removed if marked, otherwise
        // defeated.
        if (r.Act(w, c)) {
            if (c.m_bMarkedForRemoval) {
                w.RemoveChara(c);
                return {};
            }
            return ByResult(Defeat(w, r, c));
        }
        sStop stop = RunHpDeaths();
        if (stop.Stops() || !c.Alive()) return stop;
        r.CarryRider(w, c);
        // A MoveX result of 4 or a MoveY result of 8 marks the character for removal. The removal
        // happens at the end of the step unless the character dies.
        if (r.MoveX(w, c) == 4) c.m_bMarkedForRemoval = true;
        // The touch results are joined with | rather than ||, so every test runs even after one
        // has returned 2.
        bool killed = r.TouchX(w, c) == 2;
        r.Gravity(w, c);
        const int moveY = r.MoveY(w, c);
        if (moveY == 8) c.m_bMarkedForRemoval = true;
        killed = (r.TouchY(w, c) == 2) | killed;
        killed = (r.TouchBlockChara(w, c) == 2) | killed;
        // The second block tests: always for computer characters (the hero
        // takes them only on an axis where it was blocked).
        killed = (r.TouchX2(w, c) == 2) | killed;
        killed = (r.TouchY2(w, c) == 2) | killed;
        if (Crushed(c) || moveY == 7 || killed) {
            StageServices().PlaySystemSound(SE_ENEMY_DEATH);
            const int died = r.Die(w, c);
            // Only a death that ends in a clear removes the character here.
            if (died == RESULT_CLEAR) w.RemoveChara(c);
            return ByResult(died);
        }
        if (c.m_bMarkedForRemoval)
            w.RemoveChara(c);
        else
            r.DecayImpulses(w, c);
        return {};
    }

    sStop HeroSubStep(cPlayer& hero) {
        w.m_bHpCheck = false;
        // An Act that returns true is an immediate death. Otherwise a result left on the world
        // during Act is checked next.
        if (r.Act(w, hero)) return HeroDeath();
        if (sStop stop = ByResult(w.m_nResult); stop.Stops()) return stop;
        if (sStop stop = RunHpDeaths(); stop.Stops()) return stop;
        if (sStop stop = ByResult(r.FloorEffect(w, hero)); stop.Stops()) return stop;
        r.CarryRider(w, hero);

        r.MoveX(w, hero);
        // ScreenX runs both before and after TouchX, and ScreenY both before and after TouchY, so
        // the screen limits are applied again after each block test.
        r.ScreenX(w, hero);
        if (r.TouchX(w, hero) == 2) return HeroDeath("Dead 1");
        r.ScreenX(w, hero);

        r.Gravity(w, hero);
        if (r.MoveY(w, hero) == 7) return HeroDeath("Dead 2");
        if (r.ScreenY(w, hero) == 2) return HeroDeath("Dead 3");
        if (r.TouchY(w, hero) == 2) return HeroDeath("Dead 4");
        if (r.ScreenY(w, hero) == 2) return HeroDeath("Dead 5");

        // Each death check carries its own trace text, which Finish logs.
        if (Crushed(hero) && hero.m_nFlyGrace == 0) return HeroDeath("Dead SP");
        // Later contacts kill only a hero that is not dead yet and not
        // changing between flying and walking.
        auto mayDie = [&hero] { return !hero.m_bDead && hero.m_nFlyGrace == 0; };
        if (r.TouchBlockChara(w, hero) == 2 && mayDie()) return HeroDeath("Dead 6");
        const auto& b = hero.m_abBlocked;
        // For the hero, the second block tests run only on an axis where it is already blocked.
        if ((b[SIDE_LEFT] || b[SIDE_RIGHT]) && r.TouchX2(w, hero) == 2 && mayDie()) return HeroDeath("Dead 7");
        if ((b[SIDE_UP] || b[SIDE_DOWN]) && r.TouchY2(w, hero) == 2 && mayDie()) return HeroDeath("Dead 8");
        if (Crushed(hero) && mayDie()) return HeroDeath("Dead 9");
        r.DecayImpulses(w, hero);
        return {};
    }

    // Shots made in this sub-step move in it too.
    void MoveShots() {
        w.m_lstShot.ForEach([&](cShot& shot) {
            // A shot is removed when it has ended or when MoveShot returns true.
            if (r.ShotEnded(w, shot) || r.MoveShot(w, shot)) w.RemoveShot(shot);
        });
    }

    sFrameOutcome Finish(const sStop& stop) {
        sFrameOutcome outcome;
        outcome.end = stop.end;
        if (stop.end != eFrameEnd::HeroDied) return outcome;
        if (stop.szTrace) {
            outcome.szDeathTrace = stop.szTrace;
            // For the two crush traces, the hero's blocked sides are logged first as 0 or 1, in
            // the order left, right, up, down.
            if (outcome.szDeathTrace == "Dead SP" || outcome.szDeathTrace == "Dead 9") {
                const auto& b = w.m_pHero->m_abBlocked;
                Trace("Player[P1].LRUD = %d,%d,%d,%d", int(b[SIDE_LEFT]), int(b[SIDE_RIGHT]), int(b[SIDE_UP]),
                      int(b[SIDE_DOWN]));
            }
            Trace("%s", stop.szTrace);
        }
        StageServices().PlaySystemSound(SE_HERO_DEATH);
        // The hero's Die result can turn the death into a clear.
        if (r.Die(w, *w.m_pHero) == RESULT_CLEAR) outcome.end = eFrameEnd::Cleared;
        return outcome;
    }

    cStageWorld& w;
    cStageRules& r;
    int m_nL;
};

}  // namespace

sFrameOutcome RunFrameSteps(cStageWorld& world, cStageRules& rules) { return cFrameRunner(world, rules).Run(); }

std::vector<uint8_t> ShotCheckSchedule(int nSubSteps, int nLevel) {
    // A sub-step count below 1 is treated as 1.
    const size_t count = size_t(std::max(1, nSubSteps));
    // A level of 0 or less, or of at least the sub-step count, marks every sub-step.
    if (nLevel <= 0 || size_t(nLevel) >= count) return std::vector<uint8_t>(count, 1);
    std::vector<uint8_t> schedule(count, 0);
    // Otherwise the marks fall at floor(k * count / level). With 5 sub-steps at level 2 the step
    // is 2.5, so marks land at 0 and 2, index 5 ends the loop, and the schedule is 1,0,1,0,0.
    const double step = double(count) / nLevel;
    int set = 0;
    for (int k = 0;; ++k) {
        const size_t index = size_t(std::floor(k * step));
        if (index >= count) break;
        if (!schedule[index]) ++set;
        schedule[index] = 1;
    }
    // When fewer than nLevel marks were set, the last sub-step is marked as well.
    if (set < nLevel) schedule[count - 1] = 1;
    return schedule;
}
