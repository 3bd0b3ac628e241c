#pragma once
// The invincibility tint: in texture mode, with the project's tint switch
// on, an invincible character (its "無敵" status on, or its invincibility
// after a hit running) whose tint number is 1..9 is drawn with that tint's
// pulsing (vertex colour, colour operation) pair as the drawing-state
// override, in its normal drawing and inside its effects alike.
#include <cstdint>
#include <optional>

#include "gfx/DrawStateScope.h"

class cChara;

// True when the character is drawn tinted now; the pair is then set.
bool CharaTintPair(const cChara& chara, uint32_t& dwVertexColor, int& nColorOp);

// Sets the character's tint as the drawing-state override for the copies
// made while it lives, and puts the overrides back after them; nothing when
// the character is not drawn tinted.
class cCharaTintScope {
public:
    explicit cCharaTintScope(const cChara& chara);

private:
    std::optional<cDrawStateScope> m_Scope;
};
