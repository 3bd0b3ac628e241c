/*
 * Starts and advances effect states built from database definitions. Start looks up the screen or
 * character definition and builds a fresh state with MakeEffectTemplate. AdvanceEffect moves the
 * state one frame. At the end of a run, FinishOrRestart either ends it or rebuilds the template
 * for looping or turning round. Kinds that count time step a clock in tenths; the others step a
 * value from parameter 1 towards parameter 2.
 */
#include "stage/EffectState.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/AnimeTables.h"
#include "data/Database.h"

namespace {

template <class T>
const cDbEffectDef* Definition(const cVector<T>& entries, int nId) {
    // Ids 0 and below, or outside the table, have no definition.
    if (nId <= 0 || !entries.InRange(nId)) return nullptr;
    return &entries[nId];
}

const cDbEffectDef* DefinitionOf(const EFFECTSTATE& state) {
    return state.bScreen ? Definition(Database().m_aScrEffect, state.nId)
                         : Definition(Database().m_aCharaEffect, state.nId);
}

void Start(EFFECTSTATE& state, const cDbEffectDef* def, int nId, bool bScreen, int nPlayMode, bool bLoop) {
    if (!def) {
        // No definition leaves a default state.
        state = EFFECTSTATE{};
        return;
    }
    state = MakeEffectTemplate(*def, int16_t(nId), bScreen, nPlayMode == EFFECT_REVERSED);
    state.nPlayMode = nPlayMode;
    state.bLoop = bLoop;
}

// The end of a run: a looping effect starts again from its template, an
// alternating one turns round once (and for good when it also loops).
bool FinishOrRestart(EFFECTSTATE& state) {
    const bool turn = state.nPlayMode == EFFECT_ALTERNATE;
    // Finishes unless it loops or is an alternating run still going forward; a vanished definition
    // ends it too. True means finished.
    if (!state.bLoop && !(turn && !state.bReversed)) return true;
    const cDbEffectDef* def = DefinitionOf(state);
    if (!def) return true;
    const bool reversed = turn ? !state.bReversed : state.bReversed;
    const int nPlayMode = state.nPlayMode;
    const bool bLoop = state.bLoop;
    state = MakeEffectTemplate(*def, state.nId, state.bScreen, reversed);
    state.nPlayMode = nPlayMode;
    state.bLoop = bLoop;
    return false;
}

}  // namespace

bool KindCountsTime(int nKind, bool bScreen) {
    if (bScreen) return nKind == SCREEN_MOVE || nKind == SCREEN_SHAKE_X || nKind == SCREEN_SHAKE_Y || nKind == SCREEN_BLINK;
    return nKind == CHARA_BLINK || nKind == CHARA_TRANSLUCENT;
}

EFFECTSTATE MakeEffectTemplate(const cDbEffectDef& def, int16_t nId, bool bScreen, bool bReversed) {
    EFFECTSTATE state;
    state.nId = nId;
    state.nKind = def.m_nKind;
    state.bScreen = bScreen;
    state.bReversed = bReversed;
    std::copy(std::begin(def.m_anParam), std::end(def.m_anParam), state.anParam.begin());
    // A time below 1 would divide by zero in the step.
    state.anParam[0] = std::max(1, state.anParam[0]);
    const bool countsTime = KindCountsTime(def.m_nKind, bScreen);
    // For value kinds, reversal swaps start and end (parameters 1 and 2); a screen move, being a
    // time kind, swaps its start and end points instead.
    if (bReversed && !countsTime) std::swap(state.anParam[1], state.anParam[2]);
    if (bScreen && def.m_nKind == SCREEN_MOVE) {
        if (bReversed) {
            std::swap(state.anParam[1], state.anParam[3]);
            std::swap(state.anParam[2], state.anParam[4]);
        }
        // The first frame is drawn where the move starts.
        state.nA = state.P(1);
        state.nB = state.P(2);
    }
    if (countsTime) {
        state.dValue = 0;
        // Time kinds count in tenths: each frame adds 1/kFramesPerTenth.
        state.dStep = 1.0 / kFramesPerTenth;
        if (bScreen && (def.m_nKind == SCREEN_SHAKE_X || def.m_nKind == SCREEN_SHAKE_Y)) state.nB = 1;
    } else {
        state.dValue = state.P(1);
        // A positive step covering |P2 - P1| in Time() tenths; AdvanceEffect picks the direction.
        // From 0 to 100 over time 10, the value moves 10 / kFramesPerTenth per frame.
        state.dStep = std::abs(double(state.P(2)) - state.P(1)) / (double(state.Time()) * kFramesPerTenth);
    }
    return state;
}

void StartScreenEffect(EFFECTSTATE& state, int nId, int nPlayMode, bool bLoop) {
    Start(state, Definition(Database().m_aScrEffect, nId), nId, true, nPlayMode, bLoop);
}

void StartCharaEffect(EFFECTSTATE& state, int nId, int nPlayMode, bool bLoop) {
    Start(state, Definition(Database().m_aCharaEffect, nId), nId, false, nPlayMode, bLoop);
}

bool AdvanceEffect(EFFECTSTATE& state) {
    if (!state.Running()) return true;
    const bool countsTime = KindCountsTime(state.nKind, state.bScreen);
    // Screen time kinds count whole frames, so they end on exactly Time() x kFramesPerTenth
    // frames.
    if (state.bScreen && countsTime) {
        ++state.nFrames;
        state.dValue = double(state.nFrames) / kFramesPerTenth;
        if (int64_t(state.nFrames) < int64_t(state.Time()) * kFramesPerTenth) return false;
        return FinishOrRestart(state);
    }
    const double start = countsTime ? 0.0 : state.P(1);
    const double end = countsTime ? double(state.Time()) : state.P(2);
    bool goesOn;
    if (end < start) {
        state.dValue -= state.dStep;
        // Screen effects compare the value truncated towards 0, character effects the exact value;
        // a run ends once the value has passed the end.
        goesOn = state.bScreen ? std::trunc(state.dValue) >= end : state.dValue >= end;
    } else {
        state.dValue += state.dStep;
        goesOn = state.bScreen ? end >= std::trunc(state.dValue) : end >= state.dValue;
    }
    return goesOn ? false : FinishOrRestart(state);
}
