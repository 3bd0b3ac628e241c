/*
 * These helpers find the characters, variables and right-hand values that status conditions and
 * ExecStatus work with. SubjectChara turns a subject number into the owner, its living target or
 * null. ReadOperand reads a constant, a random number, a variable or a status through it, and
 * returns nothing when the subject or status is missing.
 */
#include "flow/StatusOperands.h"

#include "data/Progress.h"
#include "flow/CharaStatus.h"
#include "flow/RandomRange.h"
#include "stage/CharaPhysics.h"
#include "stage/StageWorld.h"

cChara* SubjectChara(const cStageWorld& world, cChara& owner, int nSubject) {
    if (nSubject == SUBJECT_SELF) return &owner;
    // The system subject, unknown subjects and an owner with no target all give null.
    if (nSubject != SUBJECT_TARGET || owner.m_nTarget == kNoObject) return nullptr;
    cChara* target = world.FindChara(owner.m_nTarget);
    // A target that can no longer be found, or is not alive, counts as none.
    return target && target->Alive() ? target : nullptr;
}

int32_t& VariableRef(cStageWorld& world, int nScope, int nIndex) {
    return nScope == 0 ? world.m_Progress.m_anVar[nIndex] : world.m_anStageVar[nIndex];
}

int64_t PercentOf(int64_t reference, int64_t percent) {
    const int64_t product = reference * percent;
    // Rounds half away from zero: 33% of 150 is 4950 / 100, which becomes (4950 + 50) / 100 = 50,
    // and -4950 becomes -50.
    return product >= 0 ? (product + 50) / 100 : -((-product + 50) / 100);
}

std::optional<int64_t> ReadOperand(cStageWorld& world, const sStatusOperand& operand, cChara& owner) {
    switch (operand.nKind) {
    case OPERAND_CONSTANT: return operand.nConstant;
    case OPERAND_RANDOM: return RandomBetween(world, operand.nRandomA, operand.nRandomB);
    case OPERAND_VARIABLE: return VariableRef(world, operand.nScope, operand.nIndex);
    case OPERAND_STATUS: break;
    // An unknown kind reads as 0 rather than as nothing.
    default: return 0;
    }
    const int which = operand.nWhich;
    if (operand.nSubject == SUBJECT_SYSTEM) {
        if (!IsSystemValue(which)) return std::nullopt;
        // "No limit" counts as nothing left.
        return SystemValueUnlimited(world, which) ? 0 : ReadSystemValue(world, which);
    }
    cChara* chara = SubjectChara(world, owner, operand.nSubject);
    if (!chara || !IsCharaStatus(which)) return std::nullopt;
    if (which == STATUS_SIGHT && chara->m_bComputer) return std::nullopt;
    if (which == STATUS_STOP_EASE) FollowStopEase(*chara, world.SubSteps());
    return ReadCharaStatus(*chara, which, operand.nIndex);
}
