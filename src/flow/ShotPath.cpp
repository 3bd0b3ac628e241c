/*
 * Turns a shot's inertia along its trajectory on each sub-step. StartShotPath copies the kind, the
 * parameters, the per-sub-step speed, the owner's target and the search group into the shot's
 * m_Path. RunTrajectory then builds a short-lived cPath over the world, the shot and that path,
 * steps it until bDone is set, and counts sub-steps in nCount. Aiming, homing and falling act at
 * counts derived from half-block distances at the path speed. The wave keeps its own velocity and
 * phase in the path between calls.
 */
#include "flow/ShotPath.h"

#include <climits>
#include <cmath>
#include <numbers>

#include "core/Saturating.h"
#include "data/FlowRecords.h"
#include "flow/Aim.h"
#include "flow/NearestChara.h"
#include "stage/Shots.h"
#include "stage/StageWorld.h"

namespace {

constexpr double kRadians = std::numbers::pi / 180;

// The sub-steps a shot of speed v (dots per sub-step) takes for a
// distance in half blocks; 0 when it does not move.
int CountFor(int nHalfBlocks, double v) { return v == 0 ? 0 : SaturatedCount(nHalfBlocks * kHalfBlockDots / v); }

// Only a strict change of sign counts; moving to or from zero is not a flip.
bool SignFlipped(double before, double after) { return (before < 0 && after > 0) || (before > 0 && after < 0); }

double ShotCentreX(const cShot& shot) { return shot.m_dX + shot.m_nWidth / 2; }
double ShotCentreY(const cShot& shot) { return shot.m_dY + shot.m_nHeight / 2; }

// A character counts as gone when it is null, removed or marked for removal, and a gone target is
// never aimed at.
bool Gone(const cChara* chara) { return !chara || chara->m_bRemoved || chara->m_bMarkedForRemoval; }

class cPath {
public:
    cPath(cStageWorld& world, cShot& shot) : w(world), s(shot), p(shot.m_Path), v(shot.m_Path.dSpeed) {}

    void Step() {
        switch (p.nKind) {
        case PATH_AIM_HERO:
        case PATH_AIM_NEAREST:
        case PATH_AIM_TARGET:
            // Waits until the shot has covered anParam[0] half blocks at speed v, then aims once
            // if a target remains and ends either way; at speed 0 CountFor gives 0, so the aim
            // happens on the first step.
            if (p.nCount < CountFor(p.anParam[0], v)) return;
            if (cChara* target = Target()) AimAt(*target);
            p.bDone = true;
            return;
        case PATH_HOME_HERO:
        case PATH_HOME_NEAREST:
        case PATH_HOME_TARGET:
        case PATH_HOME_NEAREST_ANY:
            return Home();
        case PATH_WAVE: return Wave();
        case PATH_FALL:
            // The fall comes after anParam[0] half blocks of travel: the shot stops flying and
            // loses its vertical inertia, once.
            if (p.nCount < CountFor(p.anParam[0], v)) return;
            s.m_bFlying = false;
            s.m_dInertiaY = 0;
            p.bDone = true;
            return;
        // Any other kind ends the path on its first step.
        default: p.bDone = true; return;
        }
    }

private:
    // Re-aims on every count of the window, both ends included.
    void Home() {
        // The window runs from anParam[0] to anParam[1] half blocks of travel. If its end lies
        // before its start, nothing is re-aimed and the path ends as soon as nCount reaches the
        // end.
        const int last = CountFor(p.anParam[1], v);
        if (p.nCount >= CountFor(p.anParam[0], v) && p.nCount <= last)
            if (cChara* target = Target()) AimAt(*target);
        if (p.nCount >= last) p.bDone = true;
    }

    cChara* Target() const {
        switch (p.nKind) {
        case PATH_AIM_HERO:
        case PATH_HOME_HERO: {
            cChara* hero = w.m_pHero.get();
            return Gone(hero) ? nullptr : hero;
        }
        case PATH_AIM_TARGET:
        case PATH_HOME_TARGET: {
            // The target id is the owner's target captured when the shot was launched.
            cChara* target = w.FindChara(p.nTarget);
            return Gone(target) ? nullptr : target;
        }
        default: {
            sNearestSearch search;
            search.dX = ShotCentreX(s);
            search.dY = ShotCentreY(s);
            // Searches the path's group from the shot's centre: on screen only when the stage's
            // hits are on screen only, otherwise on screen first.
            search.nRange = w.m_Stage.m_bHitsOnScreen ? NEAR_SCREEN_ONLY : NEAR_SCREEN_FIRST;
            search.bSkipShotsPass = true;
            return NearestInGroup(w, p.nGroup, search);
        }
        }
    }

    void AimAt(const cChara& target) {
        // Aims from the shot's centre to the target's centre at the path speed, passing both
        // objects' scroll-sync flags and the world's aim scroll. The result replaces the inertia
        // outright.
        const sAimSync sync{true, s.m_bScrollSync, target.m_bScrollSync};
        const sAim aim =
            Aim2D(ShotCentreX(s), ShotCentreY(s), CentreX(target), CentreY(target), v, sync, AimScrollOf(w), false);
        s.m_dInertiaX = aim.vx;
        s.m_dInertiaY = aim.vy;
        HandOver(aim.vx, aim.vy);
    }

    // The offset across the path follows A sin(p0 + w t): each sub-step the
    // wave's velocity gains its derivative.
    void Wave() {
        // anParam[1] is the wave's rate in degrees; 0 ends the wave at once.
        const double wave = p.anParam[1];
        if (wave == 0) {
            p.bDone = true;
            return;
        }
        // A is the amplitude in dots, from anParam[0] half blocks. dWaveT counts sub-steps, so the
        // sine's argument wr * T / M advances by wr over M sub-steps.
        const double A = p.anParam[0] * kHalfBlockDots, wr = wave * kRadians;
        const double M = w.SubSteps();
        double gain = 0;
        if (!p.bWaveStarted) {
            p.bWaveStarted = true;
            p.dWaveVX = s.m_dInertiaX;
            p.dWaveVY = s.m_dInertiaY;
            // The offset axis is the direction of travel turned back by 90 degrees; a shot moving
            // right (vx > 0, vy = 0) gives across = -90 degrees, unit (0, -1).
            const double across = std::atan2(p.dWaveVY, p.dWaveVX) - std::numbers::pi / 2;
            p.dWaveUX = std::cos(across);
            p.dWaveUY = std::sin(across);
            const bool left = s.m_dInertiaX < 0 || (s.m_dInertiaX == 0 && s.m_nDir == 0);
            const double phase = p.anParam[2] + (left ? 180 : 0);
            // T is chosen so that the first argument wr * T / M equals the phase in radians; for
            // phase 90, wave 3 and M 2, T = 60. Leftward shots add 180 to the phase to mirror the
            // wave.
            p.dWaveT = M * phase / wave;
            gain = A * wr * std::cos(wr * p.dWaveT / M) / M;
        } else {
            // What else changed the inertia since (an acceleration) stays.
            p.dWaveVX += s.m_dInertiaX - p.dWaveGivenX;
            p.dWaveVY += s.m_dInertiaY - p.dWaveGivenY;
            // After the first step the gain is the offset's second derivative per sub-step
            // squared.
            gain = -A * wr * wr * std::sin(wr * p.dWaveT / M) / (M * M);
        }
        const double beforeX = p.dWaveVX, beforeY = p.dWaveVY;
        p.dWaveVX += p.dWaveUX * gain;
        p.dWaveVY += p.dWaveUY * gain;
        p.dWaveT += 1;
        // Wrapping at 360 * M sub-steps keeps T bounded, and 360 * M is a whole number of periods
        // when the wave parameter is whole.
        if (p.dWaveT >= 360 * M) p.dWaveT -= 360 * M;
        // When a component would cross zero, the shot gets 0 on that axis for this sub-step while
        // the wave's own velocity keeps the crossed value. dWaveGiven records what was written, so
        // the next call can tell what else changed the inertia.
        s.m_dInertiaX = p.dWaveGivenX = SignFlipped(beforeX, p.dWaveVX) ? 0.0 : p.dWaveVX;
        s.m_dInertiaY = p.dWaveGivenY = SignFlipped(beforeY, p.dWaveVY) ? 0.0 : p.dWaveVY;
        HandOver(p.dWaveVX, p.dWaveVY);
    }

    // An accelerating shot goes on accelerating along its new velocity.
    void HandOver(double vx, double vy) {
        if (!s.m_bAccelerate || !s.m_pDef) return;
        const double M = w.SubSteps();
        // Acceleration per sub-step squared: (m_nAccel + m_nAccelStep * level) * 0.1 / (60 * M *
        // M); accel 30, step 0 and M 1 give 0.05.
        const double a = (s.m_pDef->m_nAccel + double(s.m_pDef->m_nAccelStep) * s.m_nLevel) * 0.1 / (60 * M * M);
        const double len = std::hypot(vx, vy);
        // A zero velocity gives zero acceleration rather than dividing by zero.
        s.m_dAccelX = len == 0 ? 0 : a * vx / len;
        s.m_dAccelY = len == 0 ? 0 : a * vy / len;
    }

    cStageWorld& w;
    cShot& s;
    sShotPath& p;
    const double v;
};

}  // namespace

void StartShotPath(const cStageWorld& world, cShot& shot, const cEdShot& def, const cChara& owner, int nLevel) {
    sShotPath path;
    // Trajectory values above PATH_FALL fall back to straight.
    path.nKind = def.m_nTrajectory <= PATH_FALL ? int(def.m_nTrajectory) : int(PATH_STRAIGHT);
    for (int i = 0; i < 3; ++i) path.anParam[i] = def.m_anTrajectoryParam[i];
    // Speed per sub-step; speed 40, step 5, level 2 and M 2 give 50 * 0.1 / 2 = 2.5.
    path.dSpeed = (def.m_nSpeed + double(def.m_nSpeedStep) * nLevel) * 0.1 / world.SubSteps();
    // A straight shot starts done, so RunTrajectory only counts for it.
    path.bDone = path.nKind == PATH_STRAIGHT;
    path.nTarget = owner.m_nTarget;
    // Aiming at the nearest takes its group from anParam[1]; the homing kinds use anParam[0] and
    // anParam[1] for their window and take it from anParam[2].
    path.nGroup = path.nKind == PATH_AIM_NEAREST ? path.anParam[1] : path.anParam[2];
    shot.m_Path = path;
}

void RunTrajectory(cStageWorld& world, cShot& shot) {
    sShotPath& path = shot.m_Path;
    // cPath holds references, so everything it changes persists in shot.m_Path and the shot.
    if (!path.bDone) cPath(world, shot).Step();
    // The count stops at INT_MAX instead of overflowing.
    if (path.nCount < INT_MAX) ++path.nCount;
}
