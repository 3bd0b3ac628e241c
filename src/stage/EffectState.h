#pragma once
// The running state of a screen effect (one a stage) or a character effect
// (one a character): which definition runs, how it plays, and the values
// its drawing reads. A state is started from a template made of its
// database entry, forward or with start and end swapped, and advanced once
// per drawn frame.
#include <array>
#include <cstddef>
#include <cstdint>

class cDbEffectDef;

enum eEffectPlayMode : int {
    EFFECT_FORWARD = 0,    // "通常実行"
    EFFECT_REVERSED = 1,   // "反転実行"
    EFFECT_ALTERNATE = 2,  // "往復実行": forward, then reversed
};

enum eScreenEffectKind : int {
    SCREEN_NONE = 0,
    SCREEN_MOVE = 1,
    SCREEN_SHAKE_X = 2,
    SCREEN_SHAKE_Y = 3,
    SCREEN_SPLIT_ROWS = 4,
    SCREEN_SPLIT_COLUMNS = 5,
    SCREEN_WAVE_ROWS = 6,
    SCREEN_WAVE_COLUMNS = 7,
    SCREEN_BLINK = 8,
    SCREEN_ROTATE = 9,
    SCREEN_CIRCLE = 10,
    SCREEN_ZOOM = 11,
    SCREEN_LENS = 12,
    SCREEN_MOSAIC = 13,
};

enum eCharaEffectKind : int {
    CHARA_EFFECT_NONE = 0,
    CHARA_BURST = 1,
    CHARA_SPLIT_ROWS = 2,
    CHARA_SPLIT_COLUMNS = 3,
    CHARA_WAVE_ROWS = 4,
    CHARA_WAVE_COLUMNS = 5,
    CHARA_BLINK = 6,
    CHARA_ROTATE_A = 7,
    CHARA_ROTATE_B = 8,
    CHARA_CARD_TURN = 9,
    CHARA_CIRCLE = 10,
    CHARA_ENLARGE = 11,
    CHARA_LENS = 12,
    CHARA_COLOR_CHANGE = 13,
    CHARA_TRANSLUCENT = 14,
    CHARA_MOSAIC = 15,
    CHARA_BLUR = 16,
};

struct EFFECTSTATE {
    int16_t nId = 0;  // the database entry; 0: no effect
    int nKind = 0;
    // The execution time in tenths of a second (at least 1) and p1..p4, as
    // the template holds them (swapped for the reversed one).
    std::array<int32_t, 5> anParam{};
    int nPlayMode = EFFECT_FORWARD;
    bool bLoop = false;
    bool bReversed = false;
    bool bScreen = true;  // which database nId indexes
    int nCount = 0;       // wave phase, 0..359
    double dValue = 0;
    double dStep = 0;
    // 移動: the position to draw at; 点滅 and 半透明: frame counter and phase;
    // 振動: the direction the offset moves in (+1 or -1).
    int nA = 0, nB = 0;
    double dOffset = 0;  // 振動: the offset the copy is drawn at
    int nFrames = 0;     // screen kinds that count time: frames elapsed

    bool Running() const { return nId != 0; }
    int Time() const { return anParam[0]; }
    int P(int n) const { return anParam[size_t(n)]; }  // p1..p4
    int Value() const { return int(dValue); }
};

// The template of a definition: forward, or with start and end swapped.
EFFECTSTATE MakeEffectTemplate(const cDbEffectDef& def, int16_t nId, bool bScreen, bool bReversed);

// Starts entry nId of the ScrEffect (CharaEffect) database; 0, or an entry
// the database lacks, stops the effect.
void StartScreenEffect(EFFECTSTATE& state, int nId, int nPlayMode, bool bLoop);
void StartCharaEffect(EFFECTSTATE& state, int nId, int nPlayMode, bool bLoop);

// Advances the state by one frame; true when the effect has finished. A
// looping or alternating effect restarts from its template instead. Kinds
// that move from a start to an end value step by the template's step; the
// screen compares the value's integer part with the end, a character the
// value itself. Screen kinds that count time run exactly time x 6 frames;
// character kinds count time in the same accumulated sixths as any value.
bool AdvanceEffect(EFFECTSTATE& state);

// Whether a kind's value counts elapsed time rather than moving from a
// start value to an end value.
bool KindCountsTime(int nKind, bool bScreen);
