#pragma once
// The numbered values that conditions compare and status commands change:
// the statuses of a character (its variables, HP, SP, the record's fighting
// values...) and the values of the stage as a whole (time, auto-scroll
// speeds, score, lives). Each has a range that a computed value is clamped
// to and a width in which it is compared, because several are stored in
// narrower fields than the 32 bits a condition computes in.
#include <cstdint>

class cStageWorld;
class cChara;

enum eCharaStatus : int {
    STATUS_CHARA_VAR = 0,  // "キャラ変数": the character variable of a separate index
    STATUS_HP = 1,
    STATUS_SP = 2,
    STATUS_MAX_HP = 3,
    STATUS_MAX_SP = 4,
    STATUS_CHARA_ID = 5,
    STATUS_Z = 6,
    STATUS_MARK = 7,
    STATUS_SIGHT = 8,  // half blocks
    STATUS_POWER = 9,
    STATUS_IMPACT = 10,
    STATUS_DEFENCE = 11,
    STATUS_IMPACT_RESIST = 12,
    STATUS_STOP_EASE = 13,
    STATUS_SCORE = 14,  // awarded when it is defeated
};
inline constexpr int kCharaStatusCount = 15;

enum eSystemValue : int {
    SYSTEM_TIME = 0,
    SYSTEM_SCROLL_SPEED_X = 1,  // tenths of a dot per frame, as the stage stores them
    SYSTEM_SCROLL_SPEED_Y = 2,
    SYSTEM_SCORE = 3,
    SYSTEM_LIVES = 4,
};
inline constexpr int kSystemValueCount = 5;

struct sValueRange {
    int32_t nMin = 0;
    int32_t nMax = 0;
    int32_t Clamp(int64_t value) const {
        return static_cast<int32_t>(value < nMin ? nMin : value > nMax ? nMax : value);
    }
};

// Variables (common, stage and character) take this range.
inline constexpr sValueRange kVariableRange{-999999, 999999};

bool IsCharaStatus(int nStatus);
bool IsSystemValue(int nWhich);

// The range of a status (an unknown number: the variable range).
sValueRange CharaStatusRange(int nStatus);
sValueRange SystemValueRange(int nWhich);

// The bits a status is compared in: 8 (signed) for the byte-sized ones, 16
// for the mark number and the stopping ease, 32 for the rest.
int CharaStatusBits(int nStatus);
// value as the status's width holds it (two's complement wrap).
int64_t NarrowToBits(int64_t value, int nBits);

// The status of a character; nVarIndex names the variable of status 0
// (a bad index is a range fault). The unsigned byte fields read as 0..255.
// An unknown number reads 0.
int32_t ReadCharaStatus(const cChara& chara, int nStatus, int nVarIndex);
// Stores value into the status's field, cut to the field's size; no
// clamping and no consequences (death, gauges): the caller decides those.
void WriteCharaStatus(cChara& chara, int nStatus, int nVarIndex, int32_t value);

// A stage value as stored: the time even while the stage has no time limit
// (999 then), the lives even when they are unlimited (kInfiniteLives).
int32_t ReadSystemValue(const cStageWorld& world, int nWhich);
// Whether the value stands for "no limit" (the time of a stage without a
// time limit, unlimited lives) rather than a number.
bool SystemValueUnlimited(const cStageWorld& world, int nWhich);
// Stores value; a new auto-scroll speed takes effect at once (the axis's
// on/off switch stays as it is).
void WriteSystemValue(cStageWorld& world, int nWhich, int32_t value);
