/*
 * ExecStatus takes the command's parameter array, finds the left side (a variable, a system value,
 * or a status of the owner or its living target) and reads the right operand through ReadOperand.
 * It combines the two with Apply in 64 bits, then clamps the result to the left side's range and
 * stores it. A character's HP and SP leave this path early for ChangeAmount, which turns the
 * result into a change for ChangeHP or ChangeSP. ExecStatus2 sets one flag per call. The picture
 * and animation commands act on the owner only, and every command returns 0.
 */
#include "flow/StatusCommands.h"

#include <algorithm>
#include <optional>

#include "flow/CharaStatus.h"
#include "flow/FlowRun.h"
#include "flow/CommandTable.h"
#include "flow/StatusOperands.h"
#include "stage/CharaAnime.h"
#include "stage/CharaPhysics.h"
#include "stage/CharaShape.h"
#include "stage/Damage.h"
#include "stage/SightMask.h"
#include "stage/StageWorld.h"

namespace {

enum eLeftKind : int { LEFT_STATUS = 0, LEFT_VARIABLE = 1 };
enum eOperator : int { OP_SET = 0, OP_ADD = 1, OP_SUB = 2, OP_MUL = 3, OP_DIV = 4, OP_MOD = 5 };
enum eHpPercent : int { HP_PLAIN = 0, HP_OF_MAXIMUM = 1, HP_OF_CURRENT = 2 };

// left op right in 64 bits; nothing for a division by 0.
std::optional<int64_t> Apply(int nOp, int64_t left, int64_t right) {
    // An unknown operator also gives nothing, so the caller stores nothing.
    switch (nOp) {
    case OP_SET: return right;
    case OP_ADD: return left + right;
    case OP_SUB: return left - right;
    case OP_MUL: return left * right;
    // Division truncates toward zero: -7 / 2 gives -3 and -7 % 2 gives -1.
    case OP_DIV: return right == 0 ? std::nullopt : std::optional<int64_t>(left / right);
    case OP_MOD: return right == 0 ? std::nullopt : std::optional<int64_t>(left % right);
    default: return std::nullopt;
    }
}

// HP or SP: the new amount (percentages of the maximum or of the present
// amount), handed over as a change so that the damage rules limit it and
// the gauge shows it.
void ChangeAmount(sCommandCall& call, cChara& chara, int nStatus, int64_t right) {
    const cVector<int32_t>& p = call.command.m_anParam;
    const bool hp = nStatus == STATUS_HP;
    const int64_t now = hp ? chara.m_nHP : chara.m_nSP;
    const int64_t maximum = hp ? chara.m_nMaxHP : chara.m_nMaxSP;
    // p[15] picks the percentage mode. For example, a maximum of 200 with right 25 and
    // HP_OF_MAXIMUM gives PercentOf(200, 25) = 50, so OP_SUB then removes 50.
    if (p[15] == HP_OF_MAXIMUM) right = PercentOf(maximum, right);
    if (p[15] == HP_OF_CURRENT) right = PercentOf(now, right);
    const std::optional<int64_t> result = Apply(p[5], now, right);
    if (!result) return;
    // Only the difference between the clamped result and the present amount is passed on. For
    // example, HP 30 with a result clamped to 0 hands over a delta of -30.
    const int64_t delta = CharaStatusRange(nStatus).Clamp(*result) - now;
    // A nonzero p[16] asks for the gauge to be shown.
    const bool gauge = p[16] != 0;
    if (!hp) {
        ChangeSP(chara, delta, gauge);
        return;
    }
    ChangeHP(chara, delta, true, gauge);
    // Another character's death waits until the owner's flows are done.
    if (&chara != &call.owner && chara.m_nHP <= 0) call.world.m_bHpCheck = true;
}

// A character status other than HP and SP, with what follows from it.
void StoreStatus(cChara& chara, int nStatus, int nVarIndex, int32_t value) {
    if (nStatus == STATUS_SIGHT && chara.m_bComputer) return;  // only the hero has a view range
    WriteCharaStatus(chara, nStatus, nVarIndex, value);
    // Lowering a maximum pulls the present amount down to it, while raising one leaves the present
    // amount as it is.
    if (nStatus == STATUS_MAX_HP) chara.m_nHP = std::min(chara.m_nHP, chara.m_nMaxHP);
    if (nStatus == STATUS_MAX_SP) chara.m_nSP = std::min(chara.m_nSP, chara.m_nMaxSP);
}

}  // namespace

int ExecStatus(sCommandCall& call) {
    const cVector<int32_t>& p = call.command.m_anParam;
    cStageWorld& world = call.world;
    cChara& owner = call.owner;
    // The left side first: without it nothing is computed (and nothing drawn).
    const bool variable = p[0] == LEFT_VARIABLE;
    // p[3] names the subject only when the left side is a status; SUBJECT_SYSTEM means that p[4]
    // is a system value.
    const bool system = !variable && p[3] == SUBJECT_SYSTEM;
    const int which = p[4];
    cChara* chara = variable || system ? nullptr : SubjectChara(world, owner, p[3]);
    // An unknown system value, a missing or dead subject, or a number that is not a character
    // status ends the command with nothing changed.
    if (!variable && !(system ? IsSystemValue(which) : chara && IsCharaStatus(which))) return 0;
    // With p[17] set, a character with any nonzero invincibility is left untouched.
    if (chara && p[17] != 0 && chara->m_nInvincible != 0) return 0;
    // Lives set to "no limit" are never changed.
    if (system && which == SYSTEM_LIVES && SystemValueUnlimited(world, which)) return 0;

    // p[6] to p[13] describe the right-hand side in the order of sStatusOperand.
    sStatusOperand operand;
    operand.nKind = p[6];
    operand.nConstant = p[7];
    operand.nRandomA = p[8];
    operand.nRandomB = p[9];
    operand.nScope = p[10];
    operand.nIndex = p[11];
    operand.nSubject = p[12];
    operand.nWhich = p[13];
    const std::optional<int64_t> read = ReadOperand(world, operand, owner);
    // When no value can be had, nothing is stored.
    if (!read) return 0;
    int64_t right = *read;

    // A character's HP and SP use their own percentage modes from p[15], so p[14] never applies to
    // them.
    if (chara && (which == STATUS_HP || which == STATUS_SP)) {
        ChangeAmount(call, *chara, which, right);
        return 0;
    }
    // For a variable, p[1] is the scope and p[2] the number; for a status, p[2] is passed on as
    // the character-variable index.
    const int64_t left = variable ? VariableRef(world, p[1], p[2])
                         : system ? ReadSystemValue(world, which)
                                  : ReadCharaStatus(*chara, which, p[2]);
    // A nonzero p[14] makes right a percentage of left. For example, left 80 and right 50 give 40,
    // so OP_ADD stores 120.
    if (p[14] != 0) right = PercentOf(left, right);
    const std::optional<int64_t> result = Apply(p[5], left, right);
    if (!result) return 0;
    if (variable) {
        VariableRef(world, p[1], p[2]) = kVariableRange.Clamp(*result);
    } else if (system) {
        WriteSystemValue(world, which, SystemValueRange(which).Clamp(*result));
    } else {
        StoreStatus(*chara, which, p[2], CharaStatusRange(which).Clamp(*result));
        // After the stopping ease changes, FollowStopEase brings the friction in line with it for
        // the world's sub-step count.
        if (which == STATUS_STOP_EASE) FollowStopEase(*chara, world.SubSteps());
        // StoreStatus already refuses a computer character's sight, so the mask is rebuilt only
        // for the hero.
        if (which == STATUS_SIGHT && !chara->m_bComputer) BuildSightMask(world);
    }
    return 0;
}

namespace {

enum eStatusFlag : int {
    FLAG_VANISH = 0,
    FLAG_TRANSPARENT = 1,
    FLAG_FIXED_FACING = 2,
    FLAG_FLYING = 3,
    FLAG_INVINCIBLE = 4,
    FLAG_GIANT = 5,
    FLAG_SCROLL_SYNC = 6,
};

// Only the hero changes its flying mode (0 walking, 1..3 flying and how it
// meets blocks); its body is rebuilt for the new mode, and for a moment it
// cannot be crushed.
void SetFlying(cStageWorld& world, cChara& hero, int nMode) {
    // Mode 0 is walking, and modes 1, 2 and 3 become m_nFlyHit values 0, 1 and 2.
    hero.m_bFlying = nMode != 0;
    hero.m_nFlyHit = std::clamp(nMode - 1, 0, 2);
    hero.m_nFlyGrace = 2;
    // The body is rebuilt for the new mode before the boxes and the screen box are updated.
    ShapeChara(hero, world.m_Stage);
    hero.UpdateBoxes();
    world.UpdateScreenBox(hero);
}

}  // namespace

int ExecStatus2(sCommandCall& call) {
    const cVector<int32_t>& p = call.command.m_anParam;
    cStageWorld& world = call.world;
    const int flag = p[1], value = p[2];
    // For the system subject, flags 0 and 1 are the two auto-scroll switches and any other flag is
    // ignored.
    if (p[0] == SUBJECT_SYSTEM) {
        if (flag == 0 || flag == 1) world.ApplyAutoScroll(flag, value != 0);
        return 0;
    }
    cChara* chara = SubjectChara(world, call.owner, p[0]);
    if (!chara) return 0;
    switch (flag) {
    case FLAG_VANISH:
        // A value of 0 does nothing. A computer character is marked for removal, while any other
        // character has its HP set to 0.
        if (value == 0) break;
        if (chara->m_bComputer)
            chara->m_bMarkedForRemoval = true;
        else
            chara->m_nHP = 0;
        // As in ChangeAmount, another character's removal or death is left to the world's HP
        // check.
        if (chara != &call.owner) world.m_bHpCheck = true;
        break;
    case FLAG_TRANSPARENT: chara->m_bTransparent = value != 0; break;
    case FLAG_FIXED_FACING: chara->m_bFixedFacing = value != 0; break;
    case FLAG_FLYING:
        // The flag is ignored for anyone but the hero, and the value is clamped to 0..3.
        if (chara == world.m_pHero.get()) SetFlying(world, *chara, std::clamp(value, 0, 3));
        break;
    // Invincibility is kept within 0..2, and size within 1..10.
    case FLAG_INVINCIBLE: chara->m_nInvincible = std::clamp(value, 0, 2); break;
    case FLAG_GIANT: Resize(world, *chara, std::clamp(value, 1, 10)); break;
    case FLAG_SCROLL_SYNC: chara->m_bScrollSync = value != 0; break;
    default: break;
    }
    return 0;
}

int ExecGraphic(sCommandCall& call) {
    const cVector<int32_t>& p = call.command.m_anParam;
    cCharaRecord& record = call.owner.m_Record;
    // The parameters are narrowed to the record's 8- and 16-bit fields.
    record.m_nGraphicKind = int8_t(p[0]);
    record.m_nGraphicNo = int16_t(p[1]);
    record.m_nGraphicCell = int16_t(p[2]);
    return 0;
}

int ExecAnimeSet(sCommandCall& call) {
    SetAnimeSet(call.owner, call.command.m_anParam[0], false);
    return 0;
}

int ExecPlayAnime(sCommandCall& call) {
    // Outside a flow, the animation is tagged with serial 0.
    PlayAnime(call.owner, call.command.m_anParam[0], call.pFlow ? call.pFlow->m_nSerial : 0);
    return 0;
}
