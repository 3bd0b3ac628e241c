#pragma once
// The line of code a "コードの実行" command carries: integer arithmetic on
// variables and on the members of characters and of the stage, e.g.
// "my.hp = my.hp + 10" or "C3 = rand(1, 6)".
//
// Evaluation has two stages. The first rewrites the text: every group
// "( ... )" and every call of `rand` is evaluated on its own and replaced
// by the decimal text of its value. The second reads what is left as a
// flat list of space-separated tokens (operators, variables C<n> and S<n>,
// members behind the prefixes my. tg. pl. sys., constants) and applies the
// operators in three passes, * / % first, then + -, then =, each from left
// to right. Every operation is done in 64 bits and its result saturated to
// 32, so no text overflows; assignments clamp to the target's range.
//
// An error shows its message and ends the evaluation; what was assigned
// before it stays assigned. Author text only ever reaches a message as an
// argument of its format.
#include <cstdint>
#include <string_view>

class cStageWorld;
class cChara;

// Groups and function arguments nest at most this deep; deeper text fails
// with a report line.
inline constexpr int kMaxExpressionDepth = 64;

// Decimal text read the way the C library's atoi reads it (leading white
// space, one sign, the digits up to the first other character; 0 when there
// are none), saturated to 32 bits instead of overflowing.
int32_t ReadDecimal(std::string_view text);

// Evaluates code in the context of owner. False when the evaluation failed
// (its message was shown, except for a missing target, which fails
// silently). On success a change of the owner's HP or SP starts that
// gauge, as a hit does.
bool RunCode(cStageWorld& world, std::string_view code, cChara& owner);
