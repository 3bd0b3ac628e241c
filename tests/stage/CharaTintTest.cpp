// The invincibility tint: when a character is drawn tinted, and a tinted
// hero drawn beside a plain character.
#include <gtest/gtest.h>

#include <algorithm>

#include "../gfx/GfxFixture.h"
#include "StageFixture.h"
#include "data/SystemData.h"
#include "gfx/PaletteAnimation.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SystemSurfaces.h"
#include "stage/BackgroundLayers.h"
#include "stage/CharaTint.h"
#include "stage/StageDraw.h"

namespace {

// Each test starts with a reset palette animation and the tint switch on. TearDown puts back
// default system data and resets the animation, so later tests see neither the switch nor stepped
// tints.
class CharaTintTest : public ::testing::Test {
protected:
    void SetUp() override {
        PaletteAnimation().Reset();
        SwitchTints(true);
    }
    void TearDown() override {
        SetSystemData(cSystemData());
        PaletteAnimation().Reset();
    }
    // This replaces all the system data with default data, with only the tint flag set, so every
    // other system setting also returns to its default.
    static void SwitchTints(bool on) {
        cSystemData system;
        system.m_bInvincibleTint = on ? 1 : 0;
        SetSystemData(system);
    }
};

TEST_F(CharaTintTest, OnlyAnInvincibleCharacterWithATintInTextureModeWithTheSwitchOnIsTinted) {
    struct sCase {
        const char* szWhat;
        bool bD3D;
        bool bSwitch;
        int nInvincible;
        int nInvTimer;
        int nTint;
        bool bTinted;
    };
    // Tints 1, 3 and 9 are accepted and 0 and 10 rejected. Invincibility comes either from the
    // status (1 or 2) or from a running timer after a hit.
    const sCase cases[] = {
        {"status on", true, true, 1, 0, 3, true},
        {"status shots pass", true, true, 2, 0, 9, true},
        {"after a hit", true, true, 0, 5, 1, true},
        {"not invincible", true, true, 0, 0, 3, false},
        {"tint none", true, true, 1, 0, 0, false},
        {"tint out of range", true, true, 1, 0, 10, false},
        {"switch off", true, false, 1, 0, 3, false},
        {"plain surfaces", false, true, 1, 0, 3, false},
    };
    for (const sCase& c : cases) {
        // Each case gets its own graphics scope, so its texture-mode flag decides the mode.
        cGfxScope gfx({"mode", c.bD3D, 32, true});
        ASSERT_TRUE(gfx.Ok());
        SwitchTints(c.bSwitch);
        // Four animation steps leave the tint at some phase. The check below compares against
        // PaletteAnimation().Tint, so the exact phase does not matter.
        for (int frame = 0; frame < 4; ++frame) PaletteAnimation().Step(false, 16);
        cChara chara;
        chara.m_nInvincible = c.nInvincible;
        chara.m_nInvTimer = c.nInvTimer;
        chara.m_Record.m_nInvincibleTint = int8_t(c.nTint);
        uint32_t colour = 0;
        int op = 0;
        EXPECT_EQ(CharaTintPair(chara, colour, op), c.bTinted) << c.szWhat;
        if (c.bTinted) {
            // On success, the colour and operation written back are the palette animation's pair
            // for that tint number.
            EXPECT_EQ((sTintPair{colour, op}), PaletteAnimation().Tint(c.nTint)) << c.szWhat;
        }
    }
}

// Both draw picture 1 in red; the hero is invincible in tint 5 ("青", blue
// added) at its peak of 240, the character beside it is not.
TEST_F(CharaTintTest, TheTintedHeroIsDrawnWithItsPairAndTheOverridesAreResetAfterIt) {
    cGfxScope gfx({"Direct3D32", true, 32, true}, SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount);
    ASSERT_TRUE(gfx.Ok());
    DDSURFACEDATA& sheet = SystemSurface(4);
    // Surface 4 becomes a 32 x 96 sheet filled red, so every drawn picture pixel is red before any
    // tint.
    ASSERT_TRUE(DDCreateSurface(&sheet, 32, 96, 1, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM));
    FillFromRows(sheet, std::vector<std::string>(96, std::string(32, 'R')));
    // Sixteen steps bring tint 5 to the peak of 240 named above.
    for (int frame = 0; frame < 16; ++frame) PaletteAnimation().Step(false, 16);

    cStageData data = MakeStage(20, 15, 2, 12);
    data.m_StageCharas.Items()[0].m_nInvincible = 1;
    data.m_StageCharas.Items()[0].m_nInvincibleTint = 5;
    AddChara(data, 6, 12).m_nGraphicNo = 1;
    cTestStage t(data);
    ASSERT_TRUE(t.SetUp());
    cStageBackgrounds backgrounds;
    RenderStage(DDBackBufferSurface(), t.world, backgrounds, {});

    std::vector<uint32_t> frame(640 * 480);
    DDConvertBackBuffer(frame.data());
    // One 32 x 32 picture in red with 240 blue added, and one in plain red.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), 0xFFFF00F0u), 32 * 32);  // red + (0, 0, 240)
    EXPECT_EQ(std::count(frame.begin(), frame.end(), 0xFFFF0000u), 32 * 32);
    // After the draw, the vertex colour is back to white and the operation to modulate, so drawing
    // after the tinted hero is untinted.
    EXPECT_EQ(DTCon()->dwVertexColor, 0xFFFFFFFFu);
    EXPECT_EQ(DTCon()->nColorOp, TOP_MODULATE);
    DDReleaseSurface(&sheet);
}

}  // namespace
