// Where the six patterns put their objects and how they send them off, for
// an owner of 32 x 32 at (100, 200); and the volley's steps.
#include <cmath>
#include <numbers>

#include "FlowFixture.h"
#include "flow/ShotPatterns.h"

namespace {

// Multiplying radians by this gives degrees, and dividing degrees by it gives radians, as the
// turned-row test does.
constexpr double kDegrees = 180 / std::numbers::pi;

// Every step is owned by a 32 x 32 character at (100, 200) with speed 2, so each placement below
// is measured against those numbers; param0 fills anParam[0] and size sets both sides of each
// object.
sPatternStep Step(int pattern, int direction, int count, int param0 = 0, int size = 32) {
    sPatternStep step;
    step.nPattern = pattern;
    step.nCount = count;
    step.anParam[0] = param0;
    step.nLeft = 100;
    step.nTop = 200;
    step.nWidth = step.nHeight = 32;
    step.nDirection = direction;
    step.nObjectW = step.nObjectH = size;
    step.dSpeed = 2;
    return step;
}

// Takes the step by value and returns PlacePattern's output in emission order, which the
// index-based checks below rely on.
std::vector<sEmission> Place(sPatternStep step) {
    std::vector<sEmission> out;
    PlacePattern(step, out);
    return out;
}

using tPoints = std::vector<std::pair<int, int>>;
// Top-left corners in emission order, so a whole layout can be compared in one EXPECT_EQ.
tPoints Positions(const std::vector<sEmission>& objects) {
    tPoints points;
    for (const sEmission& e : objects) points.emplace_back(e.nX, e.nY);
    return points;
}

// The angle an object moves at (a move at a goes (-cos a, -sin a)), 0..360.
double AngleOf(const sEmission& e) {
    // Negating the velocity turns a move at a into (cos a, sin a), so atan2 returns a itself; a
    // velocity of (-2, 0) gives 0. Results only slightly below zero stay near 0 instead of
    // wrapping to 360.
    const double a = std::atan2(-e.dVY, -e.dVX) * kDegrees;
    return a < -1e-9 ? a + 360 : a;
}
// The inner fmod can be negative, so 360 is added before the second fmod: -15 gives -15, then 345,
// then 345.
double Normal(double a) { return std::fmod(std::fmod(a, 360) + 360, 360); }

// The centre of an object relative to the owner's centre (116, 216).
double FromCentreX(const sEmission& e) { return e.nX + e.nWidth / 2 - 116.0; }
double FromCentreY(const sEmission& e) { return e.nY + e.nHeight / 2 - 216.0; }

// In both checks the objects step by 48, which is an object's 32 plus the 16-dot gap.
TEST(ShotPattern, RowsAndColumns) {
    // "直進A" to the left: x 69, a row across at 16 dots apart.
    auto row = Place(Step(PATTERN_ROW, DIR_LEFT, 3, 1));
    EXPECT_EQ(Positions(row), (tPoints{{69, 152}, {69, 200}, {69, 248}}));
    // Left at speed 2 is exactly (-2, 0), with no rounding on a straight direction.
    EXPECT_EQ(row[0].dVX, -2);
    EXPECT_EQ(row[0].dVY, 0);
    // "直進B" up for a right-facing owner: stacked up from its bottom row.
    sPatternStep column = Step(PATTERN_COLUMN, DIR_UP, 3, 1);
    // With the owner facing right the column starts at x 132, the owner's right edge (100 + 32),
    // and climbs in steps of 48 from y 200.
    column.nFacing = 1;
    auto stacked = Place(column);
    EXPECT_EQ(Positions(stacked), (tPoints{{132, 200}, {132, 152}, {132, 104}}));
    EXPECT_EQ(stacked[2].dVY, -2);
    // Facing 0 moves the same column to the owner's left side, at the same x 69 as the leftward
    // row.
    column.nFacing = 0;
    EXPECT_EQ(Place(column)[0].nX, 69);
}

// Each of the eight directions gets the same checks: unit travel, a middle object about 32 from
// the owner's centre along the travel, and a row at right angles with 48 between neighbours.
TEST(ShotPattern, EachDirectionLaunchesBesideTheOwner) {
    for (int d : {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN, DIR_UP_LEFT, DIR_DOWN_LEFT, DIR_UP_RIGHT, DIR_DOWN_RIGHT}) {
        const auto objects = Place(Step(PATTERN_ROW, d, 3, 1));
        ASSERT_EQ(objects.size(), 3u);
        // Dividing by the speed of 2 leaves the direction alone, so its length must be 1 even on
        // diagonals.
        const double ux = objects[1].dVX / 2, uy = objects[1].dVY / 2;  // the unit of travel
        EXPECT_NEAR(std::hypot(ux, uy), 1, 1e-12) << d;
        // The middle object just clear of the owner, straight ahead.
        EXPECT_NEAR(FromCentreX(objects[1]), 32 * ux, 2) << d;
        EXPECT_NEAR(FromCentreY(objects[1]), 32 * uy, 2) << d;
        // The row stands across the travel, 48 dots from one to the next.
        const double sx = objects[2].nX - objects[1].nX, sy = objects[2].nY - objects[1].nY;
        // A dot product near zero means the step between objects runs across the travel; 1.5
        // allows for the integer rounding of diagonal positions.
        EXPECT_NEAR(sx * ux + sy * uy, 0, 1.5) << d;
        EXPECT_NEAR(std::hypot(sx, sy), 48, 1.5) << d;
        // The outer objects sit symmetrically about the middle one in x.
        EXPECT_EQ(objects[0].nX + objects[2].nX, 2 * objects[1].nX) << d;
    }
}

// With bRotateRow and bStepAngle the step angle replaces DIR_LEFT. At 135 the velocity is (2 *
// 0.707, -2 * 0.707), and the same across-the-travel checks still hold.
TEST(ShotPattern, TurnedRowsFollowTheAngle) {
    for (double angle : {0.0, 30.0, 135.0, 200.0, 300.0}) {
        sPatternStep step = Step(PATTERN_ROW, DIR_LEFT, 3, 1);
        step.bRotateRow = true;
        step.bStepAngle = true;
        step.dStepAngle = angle;
        const auto objects = Place(step);
        const double ux = -std::cos(angle / kDegrees), uy = -std::sin(angle / kDegrees);
        EXPECT_NEAR(objects[1].dVX, 2 * ux, 1e-12) << angle;
        EXPECT_NEAR(objects[1].dVY, 2 * uy, 1e-12) << angle;
        EXPECT_NEAR(FromCentreX(objects[1]), 32 * ux, 2) << angle;
        EXPECT_NEAR(FromCentreY(objects[1]), 32 * uy, 2) << angle;
        const double sx = objects[2].nX - objects[1].nX, sy = objects[2].nY - objects[1].nY;
        EXPECT_NEAR(sx * ux + sy * uy, 0, 1.5) << angle;
        EXPECT_NEAR(std::hypot(sx, sy), 48, 1.5) << angle;
    }
}

// anParam[0] is the gap in degrees between neighbours, and the fan is centred on the direction: 3
// objects give -15, 0 and 15, 4 give ±7.5 and ±22.5, and 1 gives 0.
TEST(ShotPattern, SpreadFansAroundTheCentreAngle) {
    struct sCase {
        int count;
        std::vector<double> angles;
    };
    const sCase cases[] = {{3, {-15, 0, 15}}, {4, {-22.5, -7.5, 7.5, 22.5}}, {1, {0}}};
    for (const sCase& c : cases) {
        const auto objects = Place(Step(PATTERN_SPREAD, DIR_LEFT, c.count, 15));
        ASSERT_EQ(objects.size(), c.angles.size());
        for (size_t k = 0; k < objects.size(); ++k) {
            // Normal wraps -15 to 345 to match AngleOf's 0..360 range.
            EXPECT_NEAR(AngleOf(objects[k]), Normal(c.angles[k]), 1e-9) << c.count << " #" << k;
            // Every object of a spread leaves from the same point, the leftward launch spot (69,
            // 200).
            EXPECT_EQ(objects[k].nX, 69);
            EXPECT_EQ(objects[k].nY, 200);
        }
    }
}

// Eight burst objects split the circle into 45-degree steps starting at 0. All of them start at
// the owner's corner moved by the offsets, (100 - 8, 200 + 5).
TEST(ShotPattern, BurstAndRing) {
    sPatternStep burst = Step(PATTERN_BURST, DIR_LEFT, 8);
    burst.nOffsetX = -8;
    burst.nOffsetY = 5;
    const auto objects = Place(burst);
    ASSERT_EQ(objects.size(), 8u);
    for (size_t k = 0; k < objects.size(); ++k) {
        EXPECT_NEAR(AngleOf(objects[k]), 45.0 * double(k), 1e-9);
        EXPECT_EQ(Positions({objects[k]}), (tPoints{{92, 205}}));
    }
    // A ring of 16 x 16 objects 2 half blocks round a character centred at (500, 600).
    sPatternStep ring = Step(PATTERN_RING, DIR_LEFT, 4, 2, 16);
    ring.bAround = true;
    ring.dAroundX = 500;
    ring.dAroundY = 600;
    const auto round = Place(ring);
    // Object centres (top-left + 8) lie about 32 from (500, 600), to the right, below, to the left
    // and above in that order. The 31 on two of the sides comes from rounding.
    EXPECT_EQ(Positions(round), (tPoints{{524, 592}, {492, 624}, {461, 592}, {492, 561}}));
    // The first object, on the right, moves left, and the second, below, moves up: each heads for
    // the centre.
    EXPECT_NEAR(round[0].dVX, -2, 1e-12);  // towards the centre
    EXPECT_NEAR(round[1].dVY, -2, 1e-12);
}

TEST(ShotPattern, FromTheViewsEdge) {
    // Left, 2 per column 16 dots apart, 2 columns 4 half blocks apart,
    // camera at (320, 320), around (500, 600).
    sPatternStep step = Step(PATTERN_FROM_EDGE, DIR_LEFT, 2, 1, 16);
    step.anParam[1] = 2;
    step.anParam[2] = 4;
    step.bAround = true;
    step.dAroundX = 500;
    step.dAroundY = 600;
    step.dViewX = step.dViewY = 320;
    const auto objects = Place(step);
    // Each column's objects are 64 apart in y, and the second column lies 32 further in from the
    // first.
    EXPECT_EQ(Positions(objects), (tPoints{{944, 560}, {944, 624}, {912, 560}, {912, 624}}));
    EXPECT_EQ(objects[0].dVX, -2);
    step.bNoGap = true;
    // bNoGap pulls the second column to 928, 16 dots from the first, which is one object's width.
    EXPECT_EQ(Place(step)[2].nX, 928);
    // Diagonals enter at the nearer edge behind the character, along the
    // line through its centre.
    for (int d : {DIR_UP_LEFT, DIR_DOWN_LEFT, DIR_UP_RIGHT, DIR_DOWN_RIGHT}) {
        // With a single column, the first object's centre must lie on a 45-degree line through the
        // character (within 17) and must move towards it.
        step.nDirection = d;
        step.anParam[1] = 1;
        const sEmission first = Place(step)[0];
        const double cx = first.nX + 8 - 500.0, cy = first.nY + 8 - 600.0;
        EXPECT_NEAR(std::fabs(cx), std::fabs(cy), 17) << d;
        EXPECT_LT(cx * first.dVX + cy * first.dVY, 0) << d;  // it comes towards the character
    }
}

// A count of 0 places nothing. Ring and from-edge also need bAround. With bAround set but
// anParam[1] at 0, the ring still places objects while the edge pattern places none.
TEST(ShotPattern, PlacesNothingWithoutCountOrCharacter) {
    sPatternStep none = Step(PATTERN_ROW, DIR_LEFT, 0);
    EXPECT_TRUE(Place(none).empty());
    for (int pattern : {PATTERN_RING, PATTERN_FROM_EDGE}) {
        sPatternStep step = Step(pattern, DIR_LEFT, 3, 1);
        step.anParam[1] = 1;
        EXPECT_TRUE(Place(step).empty()) << pattern;
        step.bAround = true;
        step.anParam[1] = 0;
        EXPECT_EQ(Place(step).empty(), pattern == PATTERN_FROM_EDGE) << pattern;
    }
}

TEST(ShotPattern, AimedAngles) {
    // Under the move-at-a convention, (-100, 50) lies at about 333.4 degrees, which comes back as
    // the whole number 333.
    EXPECT_EQ(AngleOfDirection(-100, 50), 333);
    sAimedAngle aimed;
    double speed = 2;
    // With no target the angle follows the facing: 0 for facing 0 and 180 for facing 1.
    EXPECT_EQ(aimed.From(0, 0, speed), 0);
    aimed.nFacing = 1;
    EXPECT_EQ(aimed.From(0, 0, speed), 180);
    aimed.bTarget = true;
    aimed.dTargetX = -100;
    aimed.dTargetY = 50;
    EXPECT_EQ(aimed.From(0, 0, speed), 333);
    // Against a target drifting with the view the speed becomes the
    // interception's (per frame, here at 2 sub-steps a frame).
    aimed.dTargetX = 0;
    aimed.dTargetY = 100;
    aimed.bIntercept = true;
    aimed.scroll.sx = 0.5;
    aimed.nSubSteps = 2;
    speed = 2;
    const double angle = aimed.From(0, 0, speed);
    // The expected direction (0.5, √0.75) has length 1 and an x part equal to the drift of 0.5,
    // which fits a speed of 2 per frame split into 2 sub-steps. The speed itself returns
    // unchanged.
    EXPECT_EQ(angle, AngleOfDirection(0.5, std::sqrt(0.75)));
    EXPECT_NEAR(speed, 2, 1e-12);
    // The row patterns aim from their first object's centre.
    sPatternStep step = Step(PATTERN_ROW, DIR_LEFT, 1);
    step.bAim = true;
    step.aimed.bTarget = true;
    step.aimed.dTargetX = 85;
    step.aimed.dTargetY = 300;
    // One leftward object has its centre at (85, 216). The target (85, 300) lies straight below,
    // and (0, 1) is the move at 270.
    EXPECT_NEAR(AngleOf(Place(step)[0]), 270, 1e-9);
}

// A volley's steps from a computer character in a stage.
class cVolleyStage {
public:
    // The owner is the computer character added at block (8, 5), the only entry in slot 0.
    cVolleyStage() : test(Make()) {
        EXPECT_TRUE(test.SetUp());
        owner = test.world.m_lstChara.Slot(0);
    }
    static cStageData Make() {
        cStageData data = MakeStage(40, 20, 2, 5);
        AddChara(data, 8, 5).m_nFlying = 1;
        return data;
    }
    // The steps of a volley: angle, offsets, speed and values of each.
    std::vector<sPatternStep> Steps(const cEdShot& def) {
        // Returns m_nVolley + 1 steps: the one BeginVolley opens, then one per volley, each copied
        // from the one before and advanced. A def speed of 20 becomes 2.
        std::vector<sPatternStep> steps{BeginVolley(test.world, *owner, 0, def, 16, 16, def.m_nSpeed * 0.1)};
        for (int i = 0; i < def.m_nVolley; ++i) {
            steps.push_back(steps.back());
            NextVolleyStep(test.world, def, steps.back());
        }
        return steps;
    }
    cTestStage test;
    cChara* owner = nullptr;
};

TEST(ShotVolley, StepsTurnMirrorAndOffset) {
    cVolleyStage s;
    cEdShot def;
    def.m_nVolley = 2;
    def.m_nAngle = 10;
    def.m_nAngleStep = 20;
    def.m_nOffsetX = 8;
    def.m_nOffsetXStep = 4;
    def.m_nSpeed = 20;
    def.m_nSpeedStep = 5;
    def.m_nValueA = 3;
    def.m_nValueAStep = 2;
    def.m_nValueB = 10;
    def.m_nValueBStep = -1;
    struct sCase {
        int facing;
        std::vector<double> angles;
        std::vector<int> offsets;
        int direction;
    };
    // Facing right mirrors everything: 10, 30 and 50 become 350, 330 and 310, the offsets change
    // sign, and the direction becomes DIR_RIGHT.
    const sCase cases[] = {{0, {10, 30, 50}, {8, 12, 16}, DIR_LEFT}, {1, {350, 330, 310}, {-8, -12, -16}, DIR_RIGHT}};
    for (const sCase& c : cases) {
        s.owner->m_nDir = c.facing;
        const auto steps = s.Steps(def);
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_TRUE(steps[i].bStepAngle);
            EXPECT_EQ(steps[i].dStepAngle, c.angles[i]) << c.facing << " #" << i;
            EXPECT_EQ(steps[i].nOffsetX, c.offsets[i]) << c.facing << " #" << i;
            EXPECT_EQ(steps[i].nDirection, c.direction);
            // The speed step of 5 adds 0.5 per step under the 0.1 scale, and level, ValueA and
            // ValueB advance by 1, +2 and -1.
            EXPECT_NEAR(steps[i].dSpeed, 2 + 0.5 * double(i), 1e-12);
            EXPECT_EQ(steps[i].base.nLevel, int(i));
            EXPECT_EQ(steps[i].base.nValueA, 3 + 2 * int(i));
            EXPECT_EQ(steps[i].base.nValueB, 10 - int(i));
        }
    }
    // Without an angle, a step or a spread the step angle is 0 even mirrored.
    cEdShot plain;
    plain.m_nVolley = 1;
    for (const sPatternStep& step : s.Steps(plain)) {
        EXPECT_FALSE(step.bStepAngle);
        EXPECT_EQ(step.dStepAngle, 0);
    }
}

TEST(ShotVolley, SpreadDrawsOncePerStep) {
    cVolleyStage s;
    cGameRandom& random = s.test.world.m_Random;
    cEdShot def;
    def.m_nVolley = 3;
    def.m_nAngle = 90;
    def.m_nSpread = 10;
    // A copy of the generator predicts the draws: each of the 4 steps takes Next() % 21 - 10, a
    // value from -10 to 10, added to 90.
    cGameRandom expected = random;
    const auto steps = s.Steps(def);
    for (const sPatternStep& step : steps) EXPECT_EQ(step.dStepAngle, 90 + expected.Next() % 21 - 10);
    // Matching states prove there was exactly one draw per step.
    EXPECT_EQ(random.State(), expected.State());
    // No spread, no draw.
    def.m_nSpread = 0;
    s.Steps(def);
    EXPECT_EQ(random.State(), expected.State());
}

TEST(ShotVolley, AroundAndAimFromTheStage) {
    cVolleyStage s;
    cStageWorld& w = s.test.world;
    cChara& hero = *w.m_pHero;
    cEdShot def;
    for (int target : {0, 1, 2}) {
        // Pattern target 1 centres on the hero, 2 on the owner, and 0 on no one.
        def.m_nPatternTarget = uint8_t(target);
        const sPatternStep step = BeginVolley(w, *s.owner, 0, def, 16, 16, 1);
        const cChara* around = target == 1 ? &hero : target == 2 ? s.owner : nullptr;
        EXPECT_EQ(step.bAround, around != nullptr) << target;
        if (around) {
            EXPECT_EQ(step.dAroundX, CentreX(*around)) << target;
        }
    }
    // When the owner targets the hero, pattern target 0 still centres on it and aims at the hero's
    // centre. The owner's position is truncated to an int, and the view comes from the first
    // scroll.
    s.owner->m_nTarget = kHeroId;
    def.m_nPatternTarget = 0;
    const sPatternStep step = BeginVolley(w, *s.owner, 0, def, 16, 16, 1);
    EXPECT_TRUE(step.bAround);
    EXPECT_TRUE(step.aimed.bTarget);
    EXPECT_EQ(step.aimed.dTargetY, CentreY(hero));
    EXPECT_EQ(step.nLeft, int(s.owner->m_dX));
    EXPECT_EQ(step.dViewX, w.m_Scroll[0].m_dPos);
}

}  // namespace
