#pragma once
// The operands that status conditions compare and status commands
// compute with: whose status (the owner, its target, the system), the
// variables of the two scopes, and a right-hand side that is a constant, a
// random number, a status or a variable.
#include <cstdint>
#include <optional>

class cStageWorld;
class cChara;

enum eStatusSubject : int { SUBJECT_SELF = 0, SUBJECT_TARGET = 1, SUBJECT_SYSTEM = 2 };
enum eOperandKind : int { OPERAND_CONSTANT = 0, OPERAND_RANDOM = 1, OPERAND_STATUS = 2, OPERAND_VARIABLE = 3 };

// The owner, its living target, or nobody (the system and unknown subjects).
cChara* SubjectChara(const cStageWorld& world, cChara& owner, int nSubject);

// Scope 0 the common variables, any other the stage's (a bad index is a
// range fault).
int32_t& VariableRef(cStageWorld& world, int nScope, int nIndex);

// reference x percent / 100, halves away from zero.
int64_t PercentOf(int64_t reference, int64_t percent);

// A right-hand side as the record gives it.
struct sStatusOperand {
    int nKind = OPERAND_CONSTANT;
    int32_t nConstant = 0;
    int32_t nRandomA = 0, nRandomB = 0;  // either order
    int nScope = 0;    // a variable's scope
    int nIndex = 0;    // a variable's number, or the character variable of status 0
    int nSubject = 0;  // a status's owner
    int nWhich = 0;    // the status (or system value)
};

// Its value; nothing when there is none to be had (no such subject or
// status, the sight of a computer character). A random operand draws once;
// reading the stopping ease brings the friction in line with it.
std::optional<int64_t> ReadOperand(cStageWorld& world, const sStatusOperand& operand, cChara& owner);
