/*
 * Decides a character's invincibility tint and sets it as a scoped drawing-state override.
 */
#include "stage/CharaTint.h"

#include "data/SystemData.h"
#include "gfx/PaletteAnimation.h"
#include "gfx/RenderDevice.h"
#include "stage/StageObjects.h"

bool CharaTintPair(const cChara& chara, uint32_t& dwVertexColor, int& nColorOp) {
    const int tint = chara.m_Record.m_nInvincibleTint;
    // No device, the switch off, or a tint number outside 1..kTintCount means no tint.
    if (!DTCon() || SystemData().m_bInvincibleTint == 0 || tint < 1 || tint > kTintCount) return false;
    if (chara.m_nInvincible == 0 && chara.m_nInvTimer <= 0) return false;
    const sTintPair pair = PaletteAnimation().Tint(tint);
    dwVertexColor = pair.dwVertexColor;
    nColorOp = pair.nColorOp;
    return true;
}

cCharaTintScope::cCharaTintScope(const cChara& chara) {
    uint32_t colour = 0;
    int op = 0;
    // Untinted leaves the scope empty; a tinted one keeps the device's current alpha operation.
    if (CharaTintPair(chara, colour, op)) m_Scope.emplace(colour, op, DTCon()->nAlphaOp);
}
