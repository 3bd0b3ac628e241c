// A sword strike: where each frame puts it beside its owner, how long a
// frame lasts, and the command that makes it.
#include <memory>

#include "../stage/ScriptedRules.h"
#include "FlowFixture.h"
#include "data/Database.h"
#include "flow/SwordStrike.h"

namespace {

// Every frame is 24 × 16, so the cases expect a strike of 24·size by 16·size; only kind, time,
// offset and mirroring vary.
cDbSwordFrame Frame(int kind, int time = 1, int offsetX = 0, bool mirrorX = false) {
    cDbSwordFrame frame;
    frame.m_nPosKind = kind;
    frame.m_nWidth = 24;
    frame.m_nHeight = 16;
    frame.m_nTime = time;
    frame.m_nOffsetX = offsetX;
    frame.m_bMirrorX = mirrorX;
    return frame;
}

// Sword type 1 of the databases for the life of the object.
class cSwordTypes {
public:
    // Resizing to two entries makes index 1 exist while entry 0 stays frameless, which the
    // fallback case in the last test relies on.
    explicit cSwordTypes(std::vector<cDbSwordFrame> frames) {
        cDatabase database;
        database.m_aSwordType.resize(2);
        for (cDbSwordFrame& frame : frames) database.m_aSwordType.Items()[1].m_aFrame.push_back(frame);
        SetDatabase(std::move(database));
    }
    // Resetting to an empty database keeps one test's frames out of the next; declared before the
    // world, the object outlives it.
    ~cSwordTypes() { SetDatabase(cDatabase()); }
};

// The type goes into the trajectory byte and selects the sword type; size scales the strike.
std::shared_ptr<cEdShot> SwordOf(int type, int size = 1) {
    auto def = std::make_shared<cEdShot>();
    def->m_nTrajectory = uint8_t(type);
    def->m_nSize = uint8_t(size);
    return def;
}

// The owner: 32 x 32 at (100, 200), facing as asked.
cChara& Owner(cFlowWorld& f, int facing) {
    cChara& owner = *f.owner;
    owner.m_dX = 100;
    owner.m_dY = 200;
    owner.m_nWidth = owner.m_nHeight = 32;
    owner.m_nDir = facing;
    // Recomputes the boxes after position and size change, before a strike is placed against them.
    owner.UpdateBoxes();
    return owner;
}

TEST(SwordStrike, PlacedBesideTheOwnerByTheFramesKind) {
    struct sCase {
        cDbSwordFrame frame;
        int facing, size;
        double x, y;
        int dir;
    };
    // The owner spans x 100–132 and y 200–232. Kind 0 puts the strike ahead: x 132 facing right,
    // 100 − 24 = 76 facing left, with y centred at 200 + (32 − 16) / 2 = 208. A mirrored offset of
    // 4 pulls it back toward the owner (128, 80). Kind 2 is centred above at (104, 184) and kind 3
    // below at y 232. At size 2 the strike is 48 × 32 and sits at 132 − 8 = 124, y 200.
    const sCase cases[] = {
        {Frame(0), 1, 1, 132, 208, 1},
        {Frame(0), 0, 1, 76, 208, 0},
        {Frame(0, 1, 4, true), 1, 1, 128, 208, 1},
        {Frame(0, 1, 4, true), 0, 1, 80, 208, 0},
        {Frame(0, 1, 4, false), 1, 1, 136, 208, 1},
        {Frame(1), 1, 1, 76, 208, 0},  // behind, facing the other way
        {Frame(2), 0, 1, 104, 184, 0},
        {Frame(3), 1, 1, 104, 232, 1},
        {Frame(0, 1, 4, true), 1, 2, 124, 200, 1},  // a strike twice as large
    };
    for (const sCase& c : cases) {
        cSwordTypes types({c.frame});
        cFlowWorld f({});
        cChara& owner = Owner(f, c.facing);
        cShot* strike = CreateSwordStrike(f.test.world, owner, SwordOf(1, c.size));
        ASSERT_NE(strike, nullptr);
        EXPECT_FALSE(StepSwordStrike(f.test.world, *strike));
        EXPECT_EQ(strike->m_dX, c.x) << c.frame.m_nPosKind << " facing " << c.facing;
        EXPECT_EQ(strike->m_dY, c.y) << c.frame.m_nPosKind << " facing " << c.facing;
        EXPECT_EQ(strike->m_nWidth, 24 * c.size);
        EXPECT_EQ(strike->m_nHeight, 16 * c.size);
        EXPECT_EQ(strike->m_nDir, c.dir);
        EXPECT_FALSE(strike->m_bMoving);
        EXPECT_EQ(strike->m_nOwner, owner.m_nId);
    }
}

TEST(SwordStrike, AFrameLastsItsTimeAndOneSubStep) {
    cSwordTypes types({Frame(0, 1), Frame(2, 1)});
    for (int subSteps : {1, 2}) {
        cFlowWorld f({}, subSteps);
        cShot* strike = CreateSwordStrike(f.test.world, Owner(f, 1), SwordOf(1));
        ASSERT_NE(strike, nullptr);
        std::vector<int> frames;
        while (!StepSwordStrike(f.test.world, *strike) && frames.size() < 100) frames.push_back(strike->m_Strike.nFrame);
        // A one-unit frame lasts 6 · subSteps + 1 steps: 7 with one sub-step and 13 with two. Two
        // frames therefore give 14 or 26 unfinished steps, and the cap of 100 stops the loop if
        // the strike never ends.
        const size_t each = size_t(6 * subSteps + 1);
        ASSERT_EQ(frames.size(), 2 * each) << subSteps;
        EXPECT_EQ(frames[each - 1], 0);
        EXPECT_EQ(frames[each], 1);
        EXPECT_EQ(strike->m_dY, 200 - 16);  // the second frame's place
    }
}

TEST(SwordStrike, EndsWithItsOwner) {
    // A frame time of 10 keeps the strike alive, so its end after the removal comes from the
    // owner, not from running out of frames.
    cSwordTypes types({Frame(0, 10)});
    cFlowWorld f({}, 1);
    cShot* strike = CreateSwordStrike(f.test.world, Owner(f, 1), SwordOf(1));
    ASSERT_NE(strike, nullptr);
    EXPECT_FALSE(StepSwordStrike(f.test.world, *strike));
    f.test.world.RemoveChara(*f.owner);
    EXPECT_TRUE(StepSwordStrike(f.test.world, *strike));
}

TEST(SwordStrike, CommandStrikesOnceWithItsSound) {
    cSwordTypes types({Frame(0, 3)});
    cRecordedSounds sounds;
    cEdCommand sword = Cmd(kCmdSword, 3);
    sword.m_pShot = SwordOf(1);
    sword.m_nSound = 2;
    cFlowWorld f({Flow(TRIGGER_ALWAYS, {sword, Rec("after", 100)})});
    f.Frames(20);
    EXPECT_EQ(f.test.world.m_lstShot.Count(), 1u);
    EXPECT_EQ(sounds.sounds, std::vector<int>{18});
    // A sword type outside the database strikes with entry 0's frames.
    cFlowWorld g({});
    // Type 7 lies past the two entries the database holds.
    cShot* strike = CreateSwordStrike(g.test.world, Owner(g, 0), SwordOf(7));
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->m_Strike.nSwordType, 0);
    EXPECT_TRUE(StepSwordStrike(g.test.world, *strike));  // entry 0 has no frames
}

}  // namespace
