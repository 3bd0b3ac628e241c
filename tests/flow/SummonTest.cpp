// Summoned blocks, characters and items: the cells a block summon changes
// (and leaves alone), who makes it give way, and how characters and items
// join the stage.
#include <memory>

#include "FlowFixture.h"
#include "flow/ShotCommands.h"
#include "flow/Summons.h"

namespace {

// Stage size in blocks, used to aim summons just past the map's edges.
constexpr int kStageW = 40, kStageH = 20;

// A stage with a summoner of group 1 on block (10, 5), the hero on (2, 5),
// another character on (14, 5), and a stage palette of two blocks (graphics
// 1 and 7), a character and an item.
class cSummonStage {
public:
    // adjust edits the stage data before SetUp. Slot 0 is the summoner and slot 1 the character at
    // (14, 5).
    explicit cSummonStage(std::function<void(cStageData&)> adjust = {}) : test(Make(adjust)) {
        EXPECT_TRUE(test.SetUp());
        summoner = test.world.m_lstChara.Slot(0);
        other = test.world.m_lstChara.Slot(1);
    }
    static cStageData Make(const std::function<void(cStageData&)>& adjust) {
        cStageData data = MakeStage(kStageW, kStageH, 2, 5);
        AddChara(data, 10, 5).m_nFlying = 1;
        AddChara(data, 14, 5, 2).m_nFlying = 1;
        cPalette& palette = data.m_Palette;
        // Each palette list opens with a NoneEntry, so real entries start at index 1: blocks 1 and
        // 2 have graphics 1 and 7.
        palette.m_aBlock.push_back(cBlockRecord::NoneEntry());
        for (int graphic : {1, 7}) {
            cBlockRecord block = cBlockRecord::NoneEntry();
            block.m_nGraphicNo = int16_t(graphic);
            block.m_nHit = 1;
            palette.m_aBlock.push_back(block);
        }
        palette.m_aChara.push_back(cCharaRecord::NoneEntry());
        cCharaRecord chara = cCharaRecord::NoneEntry();
        chara.m_bComputer = 1;
        chara.m_nGraphicNo = 3;
        chara.m_nGroup = 3;
        chara.m_nFlying = 1;
        chara.m_nMaxHP = 4;
        chara.m_aFlow.push_back(Flow(TRIGGER_ALWAYS, {Rec("summoned", 10)}));
        palette.m_aChara.push_back(chara);
        palette.m_aItem.push_back(cItemRecord::NoneEntry());
        cItemRecord item = cItemRecord::NoneEntry();
        item.m_nGraphicNo = 5;
        item.m_nPickup = 1;
        palette.m_aItem.push_back(item);
        if (adjust) adjust(data);
        return data;
    }

    // Settings that summon stage entry index, count objects at the top-left
    // corner of stage block (bx, by) (a burst from the summoner, moved there).
    cEdShot At(int bx, int by, int count = 1, int index = 1) const {
        cEdShot def;
        def.m_nPattern = 4;  // "爆発"
        def.m_nPatternCount = uint8_t(count);
        def.m_nSummonPalette = 1;
        def.m_nSummonIndex = int16_t(index);
        // cx - 16 is the top-left of a 32-square object centred on the summoner. The offsets move
        // that corner onto block (bx, by)'s pixel corner, margin included.
        const int cx = int(summoner->m_dX) + summoner->m_nWidth / 2, cy = int(summoner->m_dY) + summoner->m_nHeight / 2;
        def.m_nOffsetX = int16_t((bx + kMapMarginBlocks) * 32 - (cx - 16));
        def.m_nOffsetY = int16_t((by + kMapMarginBlocks) * 32 - (cy - 16));
        return def;
    }
    bool Summon(const cEdShot& def, eSummonKind kind = SUMMON_BLOCK) {
        return EmitSummon(test.world, DefaultStageRules(), *summoner, 0, def, kind);
    }
    // Cell takes block coordinates as IndexOf does.
    cMapCell& Cell(int bx, int by) { return test.world.m_Map.Cell(size_t(test.world.m_Map.IndexOf(bx, by))); }
    // Counts the map cells flagged as changed, which shows how many cells a summon touched.
    int Changed() const {
        int count = 0;
        test.world.m_Map.ForEachChanged([&count](size_t, const cMapCell&) { ++count; });
        return count;
    }

    cTestStage test;
    cChara* summoner = nullptr;
    cChara* other = nullptr;
};

TEST(BlockSummon, OperationsOnACell) {
    struct sCase {
        int op;
        bool blockBefore;
        int count;
        bool blockAfter;
    };
    // Toggling with two objects at the same cell still flips it once. Op 3 leaves the cell both
    // unchanged and unflagged.
    const sCase cases[] = {
        {BLOCK_PLACE, false, 1, true},  {BLOCK_ERASE, true, 1, false},  {BLOCK_TOGGLE, false, 1, true},
        {BLOCK_TOGGLE, true, 1, false}, {BLOCK_TOGGLE, false, 2, true}, {BLOCK_TOGGLE, true, 2, false},
        {3, true, 1, true},  // no such operation
    };
    for (const sCase& c : cases) {
        cSummonStage s([&](cStageData& data) {
            if (c.blockBefore) AddBlock(data, 20, 8);
        });
        cEdShot def = s.At(20, 8, c.count);
        def.m_nBlockOp = uint8_t(c.op);
        EXPECT_TRUE(s.Summon(def));
        const cMapCell& cell = s.Cell(20, 8);
        EXPECT_EQ(cell.m_nGraphicNo != 0 && cell.m_nHit == 1, c.blockAfter) << c.op << " " << c.count;
        EXPECT_EQ(cell.m_bChanged, c.op != 3) << c.op;
        EXPECT_EQ(s.Changed(), c.op != 3 ? 1 : 0) << c.op;
    }
}

TEST(BlockSummon, NoOverwriteGuardsPresentBlocksOrAll) {
    struct sCase {
        int setting37, graphic;
        bool guarded;
    };
    // With setting 37 at 1, no-overwrite guards even a graphic-0 block. At 0 it guards only a
    // block with a graphic.
    const sCase cases[] = {{1, 1, true}, {1, 0, true}, {0, 1, true}, {0, 0, false}};
    for (const sCase& c : cases) {
        cSystemDataScope system([&](cSystemData& data) { data.m_nSetting37 = c.setting37; });
        cSummonStage s([&](cStageData& data) {
            cBlockRecord& block = AddBlock(data, 20, 8);
            block.m_nGraphicNo = int16_t(c.graphic);
            block.m_bNoOverwrite = 1;
        });
        s.Summon(s.At(20, 8, 1, 2));
        EXPECT_EQ(s.Cell(20, 8).m_nGraphicNo == 7, !c.guarded) << c.setting37 << " " << c.graphic;
    }
}

TEST(BlockSummon, GivesWayToAHeroOrCharacterWhenAsked) {
    struct sCase {
        bool hero, giveWay;
    };
    for (const sCase& c : {sCase{true, false}, sCase{true, true}, sCase{false, false}, sCase{false, true}}) {
        cSummonStage s;
        cChara& caught = c.hero ? static_cast<cChara&>(*s.test.world.m_pHero) : *s.other;
        cEdShot def = s.At(c.hero ? 2 : 14, 5);
        (c.hero ? def.m_bHeroBlocks : def.m_bCharaBlocks) = c.giveWay;
        s.Summon(def);
        // With the give-way flag the block is not placed where the character stands, yet the
        // character gets a fly grace of 2 either way.
        EXPECT_EQ(s.Cell(c.hero ? 2 : 14, 5).m_nGraphicNo, c.giveWay ? 0 : 1) << c.hero << c.giveWay;
        EXPECT_EQ(caught.m_nFlyGrace, 2) << c.hero << c.giveWay;
    }
    // A character of the block's pass group is not caught.
    cSummonStage s([](cStageData& data) { data.m_Palette.m_aBlock.Items()[1].m_nPassGroup = 2; });
    cEdShot def = s.At(14, 5);
    def.m_bCharaBlocks = 1;
    s.Summon(def);
    EXPECT_EQ(s.Cell(14, 5).m_nGraphicNo, 1);
    EXPECT_EQ(s.other->m_nFlyGrace, 0);
}

TEST(BlockSummon, OutsideTheMapChangesNothing) {
    // Before the map, past its width (inside the row stride), below it.
    const std::pair<int, int> outside[] = {{-12, 5}, {5, -12}, {kStageW + 10, 5}, {kStageW + 12, 5}, {5, kStageH + 10}};
    for (const auto& [bx, by] : outside) {
        cSummonStage s;
        EXPECT_TRUE(s.Summon(s.At(bx, by)));
        EXPECT_EQ(s.Changed(), 0) << bx << "," << by;
    }
    // The last column and row of the map still change.
    cSummonStage s;
    // Stage block (kStageW + 9, kStageH + 9) still lies inside the map and changes one cell.
    s.Summon(s.At(kStageW + 9, kStageH + 9));
    EXPECT_EQ(s.Changed(), 1);
}

TEST(CharaSummon, FacingGroupPlaceAndFlows) {
    struct sCase {
        int facing;
        bool reverse;
        int groupMode, expectFacing, expectGroup;
    };
    // Facing 1 is kept unless reversed. Group mode 0 keeps the entry's group 3, mode 1 takes the
    // summoner's group 1, and mode 2 the def's group 5.
    const sCase cases[] = {{1, false, 0, 1, 3}, {1, true, 1, 0, 1}, {0, false, 2, 0, 5}};
    for (const sCase& c : cases) {
        cSummonStage s;
        s.summoner->m_nDir = c.facing;
        cEdShot def = s.At(20, 8, 2);
        def.m_bSummonReverse = c.reverse;
        def.m_nSummonGroupMode = uint8_t(c.groupMode);
        def.m_nSummonGroup = 5;
        def.m_nOffsetX = int16_t(c.facing == 1 ? -def.m_nOffsetX : def.m_nOffsetX);  // mirrored for a right-facing summoner
        ASSERT_TRUE(s.Summon(def, SUMMON_CHARA));
        auto& pending = s.test.world.m_lstPendingChara;
        ASSERT_EQ(pending.size(), 2u);
        const cChara& chara = *pending[0];
        EXPECT_EQ(chara.m_nDir, c.expectFacing);
        EXPECT_EQ(chara.m_nGroup, c.expectGroup);
        // With the draw offset removed, the summoned character's top-left is the block's pixel
        // corner.
        EXPECT_EQ(chara.m_dX - chara.m_nDrawOffsetX, (20 + kMapMarginBlocks) * 32);
        EXPECT_EQ(chara.m_dY - chara.m_nDrawOffsetY, (8 + kMapMarginBlocks) * 32);
        EXPECT_EQ(chara.m_nHP, 4);
        EXPECT_EQ(chara.m_aFlowRun.size(), 1u);
        EXPECT_EQ(chara.m_nCreator, s.summoner->m_nId);
    }
    // Only computer characters and existing entries are summoned.
    cSummonStage s([](cStageData& data) { data.m_Palette.m_aChara.Items()[1].m_bComputer = 0; });
    // A non-computer entry is refused, as is the missing item index 9, and nothing is queued.
    EXPECT_FALSE(s.Summon(s.At(20, 8), SUMMON_CHARA));
    EXPECT_FALSE(s.Summon(s.At(20, 8, 1, 9), SUMMON_ITEM));
    EXPECT_TRUE(s.test.world.m_lstPendingChara.empty());
}

TEST(CharaSummon, JoinsAfterTheSummonersFlows) {
    cEdCommand summon = Cmd(kCmdSummonChara, 0);
    summon.m_pShot = std::make_shared<cEdShot>();
    summon.m_pShot->m_nPattern = 4;
    summon.m_pShot->m_nPatternCount = 1;
    summon.m_pShot->m_nSummonPalette = 1;
    summon.m_pShot->m_nSummonIndex = 1;
    cFlowWorld f({Flow(TRIGGER_ALWAYS, {summon, Rec("after", 100)})});
    cStageWorld& w = f.test.world;
    w.m_Stage.m_Palette = cSummonStage::Make({}).m_Palette;
    const size_t before = w.m_lstChara.Count();
    // The summon queues the character during the flows; it joins the list after them with a higher
    // id, in its group-3 list, and the queue is emptied.
    f.Frame();
    ASSERT_EQ(w.m_lstChara.Count(), before + 1);
    const cChara& joined = *w.m_lstChara.Slot(w.m_lstChara.Slots() - 1);
    EXPECT_GT(joined.m_nId, f.owner->m_nId);
    EXPECT_TRUE(w.m_lstPendingChara.empty());
    size_t inGroup = 0;
    w.m_alstCharaGroup[3].ForEach([&](cChara& c) { inGroup += &c == &joined; });
    EXPECT_EQ(inGroup, 1u);
}

TEST(ItemSummon, JoinsAtOnceWithItsLifetime) {
    cSummonStage s;
    cEdShot def = s.At(20, 8, 3);
    def.m_bLifetimeOn = 1;
    def.m_nValueB = 4;
    const size_t before = s.test.world.m_lstItem.Count();
    ASSERT_TRUE(s.Summon(def, SUMMON_ITEM));
    // Items skip the pending queue: all 3 are in the list at once.
    ASSERT_EQ(s.test.world.m_lstItem.Count(), before + 3);
    const cItem& item = *s.test.world.m_lstItem.Slot(s.test.world.m_lstItem.Slots() - 1);
    EXPECT_EQ(item.m_dX, (20 + kMapMarginBlocks) * 32);
    EXPECT_EQ(item.m_dY, (8 + kMapMarginBlocks) * 32);
    EXPECT_EQ(item.m_nPickup, 1);
    // ValueB of 4 becomes a lifetime of 4 × 6 = 24.
    EXPECT_EQ(item.m_nLifetime, 4 * 6);
}

}  // namespace
