// A change of the hero's sight range, by the status command or by the
// code line's `sight`, makes its view's mask again; a computer
// character's range does not touch it.
#include <gtest/gtest.h>

#include "../stage/StageFixture.h"
#include "../support/FakeAppServices.h"
#include "data/CommandKinds.h"
#include "flow/CharaStatus.h"
#include "flow/CommandTable.h"
#include "flow/Expression.h"
#include "gfx/RenderDevice.h"
#include "gfx/Surface.h"
#include "stage/SightMask.h"

namespace {

// DDInit on construction is paired with DDUnInit on destruction. Copying is deleted so there is
// one uninit per init. Ok reports whether the init succeeded.
class cDisplay {
public:
    cDisplay() {
        sDisplayParams params;
        params.bUnpaced = true;
        m_bOk = DDInit(params);
    }
    ~cDisplay() { DDUnInit(); }
    cDisplay(const cDisplay&) = delete;
    cDisplay& operator=(const cDisplay&) = delete;
    bool Ok() const { return m_bOk; }

private:
    bool m_bOk = false;
};

// The hero gets a circular sight of 2. The extra character at block (4, 7) is the non-hero whose
// sight must not touch the mask.
cStageData SightStage() {
    cStageData data = MakeStage(20, 15, 10, 7);
    cCharaRecord& hero = data.m_StageCharas.Items()[0];
    hero.m_nSightMode = SIGHT_CIRCLE;
    hero.m_nSight = 2;
    AddChara(data, 4, 7);
    return data;
}

TEST(SightRange, StatusCommandAndCodeRebuildTheHerosMask) {
    cFakeAppServices app;
    cDisplay display;
    ASSERT_TRUE(display.Ok());
    cTestStage t(SightStage());
    ASSERT_TRUE(t.SetUp());
    cStageWorld& world = t.world;
    cChara& hero = *world.m_pHero;
    cChara& other = *world.m_lstChara.Slot(0);
    // The mask radius is 16 per sight unit: a sight of 2 gives 32.
    EXPECT_EQ(world.m_SightMask.Radius(), 32);

    cEdCommand status;
    status.m_nList = kCharaCommandList;
    status.m_nKind = uint8_t(kCmdStatus);
    status.m_anParam.resize(CommandParamCount(kCmdStatus));
    status.m_anParam[4] = STATUS_SIGHT;
    status.m_anParam[5] = 1;  // add
    status.m_anParam[7] = 100;
    const tCommandExecutor* exec = GameCommands().Executor(CommandKindOf(status.m_nList, status.m_nKind));
    ASSERT_NE(exec, nullptr);
    sCommandCall call{world, DefaultStageRules(), hero, status};
    (*exec)(call);
    // Adding 100 to a sight of 2 leaves 40. The mask follows at 640 (40 × 16), on a surface 2560
    // wide.
    EXPECT_EQ(ReadCharaStatus(hero, STATUS_SIGHT, 0), 40);
    EXPECT_EQ(world.m_SightMask.Radius(), 640);
    ASSERT_NE(world.m_SightMask.Surface(), nullptr);
    EXPECT_EQ(world.m_SightMask.Surface()->nWidth, 2560);

    EXPECT_TRUE(RunCode(world, "my.sight = 3", hero));
    // Setting sight 3 from code rebuilds the mask at 48. The other character's sight of 9 leaves
    // it at 48.
    EXPECT_EQ(world.m_SightMask.Radius(), 48);
    EXPECT_TRUE(RunCode(world, "my.sight = 9", other));
    EXPECT_EQ(world.m_SightMask.Radius(), 48);
}

}  // namespace
