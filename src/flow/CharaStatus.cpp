/*
 * Reads, writes and range-checks numbered character statuses and stage system values. kStatus
 * gives each status a range and a width in bits, while VisitStatusField maps the same number to
 * its field, so ReadCharaStatus and WriteCharaStatus share one switch. System values go straight
 * to the world's time, scroll speeds, score and lives. No write here clamps to a range; the ranges
 * are only handed out by CharaStatusRange and SystemValueRange.
 */
#include "flow/CharaStatus.h"

#include <array>
#include <type_traits>

#include "data/Progress.h"
#include "stage/StageWorld.h"

namespace {

struct sStatusInfo {
    sValueRange range;
    int nBits;
};

constexpr sValueRange kAmount{0, 999999};

// Indexed directly by status number, so a row's place is its status.
constexpr std::array<sStatusInfo, kCharaStatusCount> kStatus{{
    {kVariableRange, 32},  // character variable
    {kAmount, 32},         // HP
    {kAmount, 32},         // SP
    {kAmount, 32},         // max HP
    {kAmount, 32},         // max SP
    {{0, 99}, 8},          // character ID
    {{0, 7}, 8},           // drawing layer
    {{0, 119}, 16},        // mark number
    {{0, 40}, 8},          // sight range
    {kAmount, 32},         // body-attack power
    {{-20, 20}, 8},        // body-attack impact
    {kAmount, 32},         // defence
    {{0, 20}, 8},          // impact resistance
    {{0, 200}, 16},        // stopping ease
    {kAmount, 32},         // score when defeated
}};

constexpr std::array<sValueRange, kSystemValueCount> kSystemRange{{
    {0, 999},      // time
    {-480, 480},   // horizontal auto-scroll speed
    {-480, 480},   // vertical auto-scroll speed
    kAmount,       // score
    {0, 99},       // lives
}};

// Hands the field behind a status to f, with whether it is a byte whose
// values count from 0 to 255 although the record keeps it signed; false
// for an unknown number.
template <class Chara, class F>
bool VisitStatusField(Chara& c, int nStatus, int nVarIndex, F&& f) {
    // Chara is deduced as const for reads and non-const for writes, so one switch serves both.
    // nVarIndex is used only for the character variable.
    auto& rec = c.m_Record;
    switch (nStatus) {
    case STATUS_CHARA_VAR: f(c.m_anVar[nVarIndex], false); break;
    case STATUS_HP: f(c.m_nHP, false); break;
    case STATUS_SP: f(c.m_nSP, false); break;
    case STATUS_MAX_HP: f(c.m_nMaxHP, false); break;
    case STATUS_MAX_SP: f(c.m_nMaxSP, false); break;
    case STATUS_CHARA_ID: f(rec.m_nCharaId, true); break;
    case STATUS_Z: f(c.m_nZ, true); break;
    case STATUS_MARK: f(rec.m_nMark, false); break;
    case STATUS_SIGHT: f(rec.m_nSight, true); break;
    case STATUS_POWER: f(rec.m_nPower, false); break;
    case STATUS_IMPACT: f(rec.m_nImpact, false); break;
    case STATUS_DEFENCE: f(rec.m_nDefence, false); break;
    case STATUS_IMPACT_RESIST: f(rec.m_nImpactResist, true); break;
    case STATUS_STOP_EASE: f(rec.m_nStopEase, false); break;
    case STATUS_SCORE: f(rec.m_nScore, false); break;
    // An unknown number never reaches f, so a read stays 0 and a write changes nothing.
    default: return false;
    }
    return true;
}

}  // namespace

bool IsCharaStatus(int nStatus) { return nStatus >= 0 && nStatus < kCharaStatusCount; }
bool IsSystemValue(int nWhich) { return nWhich >= 0 && nWhich < kSystemValueCount; }

sValueRange CharaStatusRange(int nStatus) {
    // Unknown numbers fall back to kVariableRange here, and to 32 in CharaStatusBits.
    return IsCharaStatus(nStatus) ? kStatus[size_t(nStatus)].range : kVariableRange;
}

sValueRange SystemValueRange(int nWhich) {
    return IsSystemValue(nWhich) ? kSystemRange[size_t(nWhich)] : kVariableRange;
}

int CharaStatusBits(int nStatus) { return IsCharaStatus(nStatus) ? kStatus[size_t(nStatus)].nBits : 32; }

int64_t NarrowToBits(int64_t value, int nBits) {
    switch (nBits) {
    // Wraps the value into the signed width: 200 at 8 bits is −56, and 40000 at 16 bits is −25536.
    // Other widths return the value unchanged.
    case 8: return static_cast<int8_t>(value);
    case 16: return static_cast<int16_t>(value);
    case 32: return static_cast<int32_t>(value);
    default: return value;
    }
}

int32_t ReadCharaStatus(const cChara& chara, int nStatus, int nVarIndex) {
    int32_t value = 0;
    VisitStatusField(chara, nStatus, nVarIndex, [&value](const auto& field, bool bUnsignedByte) {
        // A byte counted from 0 is read through uint8_t, so a stored −56 reads as 200.
        value = bUnsignedByte ? static_cast<uint8_t>(field) : static_cast<int32_t>(field);
    });
    return value;
}

void WriteCharaStatus(cChara& chara, int nStatus, int nVarIndex, int32_t value) {
    VisitStatusField(chara, nStatus, nVarIndex, [value](auto& field, bool) {
        // The value is converted to the field's own type, so a field narrower than 32 bits keeps
        // only its low bits.
        field = static_cast<std::remove_reference_t<decltype(field)>>(value);
    });
}

int32_t ReadSystemValue(const cStageWorld& world, int nWhich) {
    switch (nWhich) {
    case SYSTEM_TIME: return world.m_nTime;
    case SYSTEM_SCROLL_SPEED_X: return world.m_Stage.m_nAutoSpeedX;
    case SYSTEM_SCROLL_SPEED_Y: return world.m_Stage.m_nAutoSpeedY;
    case SYSTEM_SCORE: return world.m_Progress.m_nScore;
    case SYSTEM_LIVES: return world.m_Progress.m_nLivesLeft;
    // Unknown numbers read 0.
    default: return 0;
    }
}

bool SystemValueUnlimited(const cStageWorld& world, int nWhich) {
    if (nWhich == SYSTEM_TIME) return world.m_bNoTimeLimit;
    // Lives are unlimited only while they equal kInfiniteLives, so writing that value through
    // WriteSystemValue makes them unlimited.
    if (nWhich == SYSTEM_LIVES) return world.m_Progress.m_nLivesLeft == kInfiniteLives;
    return false;
}

void WriteSystemValue(cStageWorld& world, int nWhich, int32_t value) {
    switch (nWhich) {
    case SYSTEM_TIME: world.m_nTime = value; break;
    case SYSTEM_SCROLL_SPEED_X:
    case SYSTEM_SCROLL_SPEED_Y: {
        // The speed is stored before ApplyAutoScroll runs, and ApplyAutoScroll receives the axis's
        // current m_bAuto, not a new state.
        const int axis = nWhich - SYSTEM_SCROLL_SPEED_X;
        (axis == 0 ? world.m_Stage.m_nAutoSpeedX : world.m_Stage.m_nAutoSpeedY) = value;
        world.ApplyAutoScroll(axis, world.m_Scroll[size_t(axis)].m_bAuto);
        break;
    }
    case SYSTEM_SCORE: world.m_Progress.m_nScore = value; break;
    case SYSTEM_LIVES: world.m_Progress.m_nLivesLeft = value; break;
    default: break;
    }
}
