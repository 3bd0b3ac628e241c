/*
 * Evaluates the value conditions of flows and entries by kind. Variables compare directly. A
 * status condition builds a right side, then a left side with its range, width and percentage
 * reference. Flags and states reduce to a number or a fact. A distance tests an area around the
 * owner.
 */
#include "flow/Conditions.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "data/Progress.h"
#include "flow/CharaStatus.h"
#include "flow/StatusOperands.h"
#include "stage/StageWorld.h"

namespace {

enum eCondKind : int {
    COND_COMMON_VAR = 1,
    COND_STAGE_VAR = 2,
    COND_CHARA_VAR = 3,
    COND_STATUS = 4,
    COND_STATUS_FLAG = 5,
    COND_STATE = 6,
    COND_DISTANCE = 7,
};

enum eLeftKind : int { LEFT_STATUS = 0, LEFT_VARIABLE = 1 };
enum eArea : int { AREA_CIRCLE = 6 };

// Every operand is widened to 64 bits first: the magnitude of the lowest
// 32-bit value and its remainder by -1 are then ordinary numbers.
bool Compare(int nOp, int64_t left, int64_t right) {
    // Op 6 asks whether left is a multiple of right and holds for a right of 0; op 7 is its
    // opposite and fails for 0. With left -12 and right 5, 12 % 5 is 2, so op 6 fails and op 7
    // holds. Unknown ops are false.
    const int64_t magnitude = left < 0 ? -left : left;
    switch (nOp) {
    case 0: return left == right;
    case 1: return left != right;
    case 2: return left >= right;
    case 3: return left <= right;
    case 4: return left > right;
    case 5: return left < right;
    case 6: return right == 0 || magnitude % right == 0;
    case 7: return right != 0 && magnitude % right != 0;
    default: return false;
    }
}

// Yes/no conditions: op 0 asks for the fact, op 1 for its opposite.
bool Holds(int nOp, bool bFact) {
    if (nOp == 0) return bFact;
    if (nOp == 1) return !bFact;
    return false;
}

// The right side of a status condition; nothing when the condition cannot
// hold whatever the left side is.
std::optional<int64_t> StatusRightSide(cStageWorld& world, const cEdCondition& c, cChara& owner) {
    // The operand is built from the condition's right-side fields; if ReadOperand gives nothing,
    // the whole condition is false.
    sStatusOperand operand;
    operand.nKind = c.m_nRightKind;
    operand.nConstant = c.m_nValue;
    operand.nRandomA = c.m_nRandMin;
    operand.nRandomB = c.m_nRandMax;
    operand.nScope = c.m_nRightScope;
    operand.nIndex = c.m_nRightIndex;
    operand.nSubject = c.m_nRightSubject;
    operand.nWhich = c.m_nRightWhich;
    return ReadOperand(world, operand, owner);
}

// The left side of a status condition with what its right side is measured
// against: the reference of a percentage, the clamp range and the width.
struct sLeftSide {
    int64_t nValue = 0;
    int64_t nReference = 0;
    sValueRange range = kVariableRange;
    int nBits = 32;
};

std::optional<sLeftSide> StatusLeftSide(cStageWorld& world, const cEdCondition& c, cChara& owner) {
    sLeftSide left;
    // A variable left side keeps the variable range, 32 bits and a reference of 0.
    if (c.m_nLeftKind == LEFT_VARIABLE) {
        left.nValue = VariableRef(world, c.m_nLeftScope, c.m_nIndex);
        return left;
    }
    if (c.m_nLeftKind != LEFT_STATUS) return std::nullopt;
    const int which = c.m_nWhich;
    if (c.m_nSubject == SUBJECT_SYSTEM) {
        // Unlimited lives are no number to compare with.
        if (!IsSystemValue(which) || (which == SYSTEM_LIVES && SystemValueUnlimited(world, which)))
            return std::nullopt;
        left.nValue = ReadSystemValue(world, which);
        left.range = SystemValueRange(which);
        return left;
    }
    const cChara* chara = SubjectChara(world, owner, c.m_nSubject);
    // A subject that resolves to no character, or an unknown status number, fails the condition.
    if (!chara || !IsCharaStatus(which)) return std::nullopt;
    left.nValue = ReadCharaStatus(*chara, which, c.m_nIndex);
    left.range = CharaStatusRange(which);
    left.nBits = CharaStatusBits(which);
    // Only HP and SP have a reference for percentages, namely their maxima.
    if (which == STATUS_HP) left.nReference = chara->m_nMaxHP;
    if (which == STATUS_SP) left.nReference = chara->m_nMaxSP;
    return left;
}

bool EvalStatus(cStageWorld& world, cEdCondition& c, cChara& owner) {
    // The right side is computed, with any random draw, before the left side is checked, so a draw
    // is made even when the left side then fails.
    const std::optional<int64_t> computed = StatusRightSide(world, c, owner);
    if (!computed) return false;
    c.m_nValue = static_cast<int32_t>(*computed);
    const std::optional<sLeftSide> left = StatusLeftSide(world, c, owner);
    if (!left) return false;
    int64_t right = *computed;
    // A percentage is taken of the reference and then clamped to the status's range before
    // narrowing.
    if (c.m_bPercent) right = left->range.Clamp(PercentOf(left->nReference, right));
    // Both sides are narrowed to the status's width in the same way. In 8 bits, a right side of
    // 200 and a stored 200 both become -56, so equality still holds, while ordering compares the
    // wrapped numbers.
    return Compare(c.m_nOp, NarrowToBits(left->nValue, left->nBits), NarrowToBits(right, left->nBits));
}

std::optional<int64_t> StatusFlag(const cStageWorld& world, const cChara* chara, int nSubject, int nWhich) {
    if (nSubject == SUBJECT_SYSTEM) {
        // For the stage, 0 and 1 read whether the x or the y axis scrolls automatically.
        if (nWhich == 0 || nWhich == 1) return world.m_Scroll[size_t(nWhich)].m_bAuto ? 1 : 0;
        return std::nullopt;
    }
    if (!chara) return std::nullopt;
    switch (nWhich) {
    case 1: return chara->m_bTransparent ? 1 : 0;
    case 2: return chara->m_bFixedFacing ? 1 : 0;
    // Adding 1 makes a flying character with a fly-hit of 0 read 1 rather than 0.
    case 3: return chara->m_bFlying ? chara->m_nFlyHit + 1 : 0;
    case 4: return chara->m_nInvincible;
    case 5: return chara->m_nGiant;
    case 6: return chara->m_bScrollSync ? 1 : 0;
    default: return std::nullopt;  // 0 (vanished) among them: never a condition
    }
}

bool EvalStatusFlag(cStageWorld& world, const cEdCondition& c, cChara& owner) {
    const std::optional<int64_t> flag =
        StatusFlag(world, SubjectChara(world, owner, c.m_nSubject), c.m_nSubject, c.m_nWhich);
    // The flag is compared with the condition's index field, not its value field. A missing flag
    // fails whatever the op.
    return flag && Compare(c.m_nOp, *flag, c.m_nIndex);
}

bool OnScreen(const cStageWorld& world, const cChara& chara) {
    // Computer characters use their stored on-screen state. Others are tested against a 640 x 480
    // view at the scroll position.
    if (chara.m_bComputer) return chara.m_bOnScreen;
    const double sx = world.m_Scroll[0].m_dPos;
    const double sy = world.m_Scroll[1].m_dPos;
    // The far edges are exclusive: at scroll x 100, a character at x 739 is on screen and one at
    // 740 is not.
    return chara.m_dX < sx + 640 && chara.m_dX2 >= sx && chara.m_dY < sy + 480 && chara.m_dY2 >= sy;
}

bool EvalState(cStageWorld& world, const cEdCondition& c, cChara& owner) {
    const cChara* chara = SubjectChara(world, owner, c.m_nSubject);
    if (!chara) return false;
    bool bFact = false;
    switch (c.m_nWhich) {
    case 0: bFact = chara->m_nDir == 0; break;
    case 1: bFact = chara->m_nDir == 1; break;
    case 2:
        // On ground means not flying, and either standing on a platform object or neither jumping
        // nor falling.
        bFact = !chara->m_bFlying &&
                (chara->m_nPlatform != kNoObject || (!chara->m_bJumping && !chara->m_bFalling));
        break;
    case 3: bFact = OnScreen(world, *chara); break;
    default: return false;
    }
    return Holds(c.m_nOp, bFact);
}

// The centre of a character on one axis (integer half of its size).
double Centre(double dPos, int nSize) { return dPos + nSize / 2; }

// Whether other lies in area nArea of owner at reach dReach; nothing for an
// unknown area.
std::optional<bool> InArea(const cChara& owner, const cChara& other, int nArea, double dReach) {
    if (nArea == AREA_CIRCLE) {
        const double dx = Centre(other.m_dX, other.m_nWidth) - Centre(owner.m_dX, owner.m_nWidth);
        const double dy = Centre(other.m_dY, other.m_nHeight) - Centre(owner.m_dY, owner.m_nHeight);
        return std::sqrt(dx * dx + dy * dy) <= dReach;
    }
    if (nArea < 0 || nArea > AREA_CIRCLE) return std::nullopt;
    // Areas 0-2 on the x axis, 3-5 the same on the y axis; front and behind
    // follow the horizontal facing on both.
    const bool bVertical = nArea >= 3;
    const double pos = bVertical ? owner.m_dY : owner.m_dX;
    const int size = bVertical ? owner.m_nHeight : owner.m_nWidth;
    const double nearEnd = pos - dReach;
    // The band reaches dReach beyond each side of the owner. Because size / 2 * 2 drops an odd
    // size's last dot, width 33 ends 32 dots on.
    const double farEnd = pos + size / 2 * 2 + dReach;
    const double centre = Centre(pos, size);
    const bool bRight = owner.m_nDir == 1;
    double low = nearEnd, high = farEnd;
    // Front and behind are split at the owner's centre. An owner at x 100 with width 32, facing
    // right, with reach 48, gives 116..180 in front and 52..116 behind.
    if (nArea % 3 == 1) {  // in front
        low = bRight ? centre : nearEnd;
        high = bRight ? farEnd : centre;
    } else if (nArea % 3 == 2) {  // behind
        low = bRight ? nearEnd : centre;
        high = bRight ? centre : farEnd;
    }
    const double otherLow = bVertical ? other.m_boxBody.y1 : other.m_boxBody.x1;
    const double otherHigh = bVertical ? other.m_boxBody.y2 : other.m_boxBody.x2;
    return otherLow <= high && low <= otherHigh;
}

bool EvalDistance(cStageWorld& world, const cEdCondition& c, cChara& owner) {
    // Subject 0 measures to the hero, 1 to the target.
    const cChara* other = c.m_nSubject == SUBJECT_SELF     ? world.m_pHero.get()
                          : c.m_nSubject == SUBJECT_TARGET ? SubjectChara(world, owner, SUBJECT_TARGET)
                                                           : nullptr;
    if (!other) return false;
    // The reach is the value times 16 plus the right index, so value 3 and index 5 give 53.
    const int64_t reach = int64_t(c.m_nValue) * 16 + c.m_nRightIndex;
    const std::optional<bool> inside = InArea(owner, *other, c.m_nArea, double(reach));
    // An unknown area fails whatever the op, op 1 included.
    return inside && Holds(c.m_nOp, *inside);
}

}  // namespace

bool EvalCondition(cStageWorld& world, cEdCondition& condition, cChara& owner) {
    const cEdCondition& c = condition;
    switch (c.m_nKind) {
    // The variable kinds compare the variable at m_nIndex directly with the condition's stored
    // value.
    case COND_COMMON_VAR: return Compare(c.m_nOp, world.m_Progress.m_anVar[c.m_nIndex], c.m_nValue);
    case COND_STAGE_VAR: return Compare(c.m_nOp, world.m_anStageVar[c.m_nIndex], c.m_nValue);
    case COND_CHARA_VAR: return Compare(c.m_nOp, owner.m_anVar[c.m_nIndex], c.m_nValue);
    // The status kind gets the mutable record, because it writes its computed right side back into
    // it.
    case COND_STATUS: return EvalStatus(world, condition, owner);
    case COND_STATUS_FLAG: return EvalStatusFlag(world, c, owner);
    case COND_STATE: return EvalState(world, c, owner);
    case COND_DISTANCE: return EvalDistance(world, c, owner);
    default: return false;
    }
}

bool EvalConditions(cStageWorld& world, cVector<cEdCondition>& conditions, int nMode, cChara& owner) {
    if (nMode == 0) {
        for (cEdCondition& condition : conditions)
            if (!EvalCondition(world, condition, owner)) return false;
        return true;
    }
    if (nMode == 1) {
        for (cEdCondition& condition : conditions)
            if (EvalCondition(world, condition, owner)) return true;
        return false;
    }
    return false;
}
