/*
 * Lays out the objects of one volley step and gives each its velocity. BeginVolley fills an
 * sPatternStep with the resolved direction, the facing, the owner's box, the aim data, the
 * character to place around and the view. SetStepValues adds each step's angle, offsets and
 * values, and NextVolleyStep moves the speed and those values on. PlacePattern builds a
 * short-lived cLayout over the step and the output vector. The layout's pattern method computes a
 * first point and a stride in 64 bits and emits through Emit or EmitAt, the latter turning an
 * angle into a velocity. Aiming through sAimedAngle::From can change the step's speed when it
 * intercepts.
 */
#include "flow/ShotPatterns.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "core/Saturating.h"
#include "data/FlowRecords.h"
#include "data/SystemData.h"
#include "stage/Shots.h"
#include "stage/StageWorld.h"

namespace {

// Projects a 45-degree distance onto the axes: an offset of length L along a diagonal moves K * L
// on each axis.
constexpr double K = 0.7071067811865476;  // 1 / sqrt(2)
constexpr double kRadians = std::numbers::pi / 180;

// Positions are truncated toward zero, kept inside int (far out they must
// not overflow).
int Trunc(double v) { return SaturatedCount(v); }

// Layouts add up in 64 bits (thousands of columns far apart must not
// overflow); an object's position is then held within int.
struct sPoint {
    long long x = 0, y = 0;
};

sPoint operator+(sPoint a, sPoint b) { return {a.x + b.x, a.y + b.y}; }
sPoint operator*(long long k, sPoint a) { return {k * a.x, k * a.y}; }

class cLayout {
public:
    // Caches the owner's box. r and b are its last column and row, inclusive, and cx and cy are
    // its centre with integer halves; l = 100 and w = 32 give r = 131 and cx = 116. gap is
    // anParam[0] half blocks in dots.
    cLayout(sPatternStep& step, std::vector<sEmission>& out)
        : m_s(step), m_Out(out), l(step.nLeft), t(step.nTop), w(step.nWidth), h(step.nHeight),
          r(l + w - 1), b(t + h - 1), cx(l + w / 2), cy(t + h / 2), ow(step.nObjectW), oh(step.nObjectH),
          n(step.nCount), gap(step.anParam[0] * kHalfBlockDots), d(step.nDirection) {}

    void Run() {
        // A count of zero or less emits nothing, as does an unknown pattern.
        if (n <= 0) return;
        switch (m_s.nPattern) {
        case PATTERN_ROW: Row(); break;
        case PATTERN_COLUMN: Column(); break;
        case PATTERN_SPREAD: Spread(); break;
        case PATTERN_FROM_EDGE: FromEdge(); break;
        case PATTERN_BURST: Burst(); break;
        case PATTERN_RING: Ring(); break;
        default: break;
        }
    }

private:
    // Angled objects take their velocity from an angle rather than from the direction's unit step.
    bool Angled() const { return m_s.bStepAngle || m_s.bAim; }
    double BaseAngle() const { return DirectionAngle(d, m_s.nFacing); }

    // The launch point of a single object in the direction of travel.
    sPoint Launch() const {
        switch (d) {
        // The four straight directions place the object against the box side it travels toward,
        // centred across the direction of travel.
        case DIR_LEFT: return {l - ow + 1, cy - oh / 2};
        case DIR_RIGHT: return {r + 1, cy - oh / 2};
        case DIR_UP: return {cx - ow / 2, t - oh};
        case DIR_DOWN: return {cx - ow / 2, b + 1};
        default: break;
        }
        // Diagonals push the object's centre out from the box centre by K times the half sizes on
        // each axis.
        const int x = SidesOf(d).bLeft ? Trunc(cx + K * (1 - w / 2 - ow / 2) - ow / 2)
                                  : Trunc(cx + K * (w - w / 2 + ow / 2) - ow / 2);
        const int y = SidesOf(d).bUp ? Trunc(cy - K * (h / 2 + oh / 2) - oh / 2)
                                : Trunc(cy + K * (h - h / 2 + oh / 2) - oh / 2);
        return {x, y};
    }

    // The launch point turned to angle theta: the object's centre at
    // h / 2 + oh / 2 from the owner's centre for square boxes.
    sPoint Turned(double theta) const {
        // With theta 0 (moving left) and square boxes, the object's centre lands at (cx - (h - h /
        // 2 + oh / 2), cy).
        const double R = K * (h - h / 2 + oh / 2), T = K * (w - w / 2 + ow / 2);
        const double phi = (theta + 225) * kRadians;
        return {Trunc(cx + R * std::sin(phi) + T * std::cos(phi) - ow / 2),
                Trunc(cy + T * std::sin(phi) - R * std::cos(phi) - oh / 2)};
    }

    // The aimed angle from the centre of an object at p, offsets included.
    double AimedFromObject(sPoint p) {
        return m_s.aimed.From(p.x + ow / 2 + m_s.nOffsetX, p.y + oh / 2 + m_s.nOffsetY, m_s.dSpeed);
    }
    // The angle a turned row or fan is launched at.
    double TurnAngle() {
        // Aiming starts from the owner's centre plus the offsets; either way, the step angle is
        // added on top.
        const double aimed = m_s.bAim ? m_s.aimed.From(cx + m_s.nOffsetX, cy + m_s.nOffsetY, m_s.dSpeed) : BaseAngle();
        return aimed + m_s.dStepAngle;
    }
    // The angle of the unturned row patterns: from their first object.
    double RowAngle(sPoint first) { return (m_s.bAim ? AimedFromObject(first) : BaseAngle()) + m_s.dStepAngle; }

    void Emit(sPoint p, double vx, double vy, bool bOffsets = true) {
        sEmission e = m_s.base;
        // Saturated32 holds the 64-bit sums within int. Only Ring passes bOffsets false, because
        // its centre already includes the offsets.
        e.nX = Saturated32(bOffsets ? p.x + m_s.nOffsetX : p.x);
        e.nY = Saturated32(bOffsets ? p.y + m_s.nOffsetY : p.y);
        e.dVX = vx;
        e.dVY = vy;
        e.dSpeed = m_s.dSpeed;
        e.nWidth = ow;
        e.nHeight = oh;
        e.nDirection = d;
        m_Out.push_back(e);
    }
    void EmitAt(sPoint p, double angle, bool bOffsets = true) {
        const double a = angle * kRadians;
        // Angle a gives the velocity (-cos a, -sin a) times the speed, so 90 degrees gives about
        // (0, -dSpeed).
        Emit(p, -std::cos(a) * m_s.dSpeed, -std::sin(a) * m_s.dSpeed, bOffsets);
    }
    // n objects from first, each next one step further, moving along the
    // direction (angled: at angle).
    void Line(sPoint first, sPoint step, bool bAngled, double angle) {
        double ux = 0, uy = 0;
        // Unangled objects move along the direction's unit step times the speed.
        DirectionStep(d, 1.0, ux, uy);
        for (int k = 0; k < n; ++k) {
            if (bAngled)
                EmitAt(first + k * step, angle);
            else
                Emit(first + k * step, ux * m_s.dSpeed, uy * m_s.dSpeed);
        }
    }

    // "直進A": a row across the direction of travel.
    void Row() {
        if (Angled() && m_s.bRotateRow) return TurnedRow();
        const sPoint p = Launch();
        sPoint first, step;
        if (d == DIR_LEFT || d == DIR_RIGHT) {
            // The row is centred on cy. For n = 3, gap 8, oh 16 and cy 100, first y = 100 - 8 - 24
            // = 68 with a stride of 24, giving 68, 92 and 116, which span 68..131.
            first = {p.x, cy - (n - 1) * gap / 2 - n * (oh / 2)};
            step = {0, gap + oh};
        } else if (d == DIR_UP || d == DIR_DOWN) {
            first = {cx - (n - 1) * gap / 2 - n * (ow / 2), p.y};
            step = {gap + ow, 0};
        } else {
            // Up-left and down-right rows run from lower left to upper
            // right; the other two from upper left to lower right.
            const double sign = d == DIR_UP_LEFT || d == DIR_DOWN_RIGHT ? -1 : 1;
            // Backs off K * (n - 1) half strides from the launch point, so the row's middle sits
            // on it.
            first = {Trunc(p.x - K * (n - 1) * (gap / 2 + ow / 2)), Trunc(p.y - sign * K * (n - 1) * (gap / 2 + oh / 2))};
            step = {Trunc(K * (gap + ow)), Trunc(sign * K * (gap + oh))};
        }
        const bool angled = Angled();
        // An angled row takes one angle, measured from its first object, for every object.
        Line(first, step, angled, angled ? RowAngle(first) : 0);
    }

    void TurnedRow() {
        const double theta1 = TurnAngle();
        const sPoint q = Turned(theta1);
        // When aiming, the angle is measured again from the turned launch point q.
        const double theta2 = m_s.bAim ? AimedFromObject(q) + m_s.dStepAngle : theta1;
        const double sn = std::sin(theta2 * kRadians), cs = std::cos(theta2 * kRadians);
        // The row is laid across theta2 and centred on q; sign keeps the stride running the same
        // way round for every quadrant.
        const double sign = (sn >= 0) == (cs >= 0) ? 1 : -1;
        const sPoint first = {Trunc(q.x - sign * sn * (n - 1) * (gap / 2 + ow / 2)),
                              Trunc(q.y + sign * cs * (n - 1) * (gap / 2 + oh / 2))};
        const sPoint step = {Trunc(sign * sn * (gap + ow)), Trunc(-sign * cs * (gap + oh))};
        // Every object gets the same velocity along theta2, with the offsets added by Emit.
        for (int k = 0; k < n; ++k) Emit(first + k * step, -cs * m_s.dSpeed, -sn * m_s.dSpeed);
    }

    // "直進B": a column standing on the owner's bottom row.
    void Column() {
        const sDirectionSides sides = SidesOf(d);
        // The column goes on the right for rightward directions, or for vertical ones when the
        // owner faces right.
        const bool right = sides.bRight || (!sides.bLeft && m_s.nFacing == 1);
        // The bottom object's last row sits on the owner's bottom row b; the column grows upward
        // by gap + oh.
        const sPoint first = {right ? r + 1 : l - ow + 1, b - oh + 1};
        const bool angled = Angled();
        Line(first, {0, -(gap + oh)}, angled, angled ? RowAngle(first) : 0);
    }

    // "拡散": a fan from one launch point.
    void Spread() {
        const sPoint p = m_s.bRotateRow && Angled() ? Turned(TurnAngle()) : Launch();
        const double centre = m_s.bAim ? AimedFromObject(p) : BaseAngle();
        const double each = m_s.anParam[0];
        // Centres the fan on the centre angle: n = 3 gives half 1, and n = 4 gives 1.5, so with 10
        // degrees each the angles are -15, -5, 5 and 15.
        const double half = n % 2 == 1 ? n / 2 : n / 2 - 0.5;
        const double first = centre + m_s.dStepAngle - each * half;
        for (int k = 0; k < n; ++k) EmitAt(p, first + k * each);
    }

    // "落雷": lines entering from the view's edge behind the character
    // placed around, columns side by side centred on it.
    void FromEdge() {
        const int columns = m_s.anParam[1];
        // Needs a character to place around and a positive column count; otherwise nothing is
        // emitted.
        if (!m_s.bAround || columns <= 0) return;
        const int c = m_s.anParam[2] * kHalfBlockDots;
        // F is half the columns' total width; 3 columns 32 dots apart give F = 32, and shifting by
        // -F centres them.
        const long long F = (columns - 1LL) * c / 2;
        const int s = m_s.bNoGap ? 0 : gap;
        const double ccx = m_s.dAroundX, ccy = m_s.dAroundY;
        // The view is taken as 640 by 480 dots from the camera's position.
        const double vl = m_s.dViewX, vt = m_s.dViewY, vr = vl + 640, vb = vt + 480;
        double fx = 0, fy = 0;
        sPoint next, column, shift;
        switch (d) {
        case DIR_LEFT:
        case DIR_RIGHT:
            // Lines enter from the edge behind: moving left starts at the right edge, vr - ow.
            fx = d == DIR_LEFT ? vr - ow : vl;
            fy = ccy - oh / 2;
            next = {d == DIR_LEFT ? -(ow + s) : ow + s, 0};
            column = {0, c};
            shift = {0, -F};
            break;
        case DIR_UP:
        case DIR_DOWN:
            fx = ccx - ow / 2;
            fy = d == DIR_UP ? vb - oh : vt;
            next = {0, d == DIR_UP ? -(oh + s) : oh + s};
            column = {c, 0};
            shift = {-F, 0};
            break;
        default: {
            // Diagonals enter where the line through the centre meets the
            // nearer of the two edges behind it.
            const sDirectionSides sides = SidesOf(d);
            const bool left = sides.bLeft, up = sides.bUp;
            // gx and gy are the distances from the centre to the two edges behind. The nearer edge
            // is used, and the entry point stays on the 45-degree line through the centre.
            const double gx = left ? vr - ccx : ccx - vl;
            const double gy = up ? vb - ccy : ccy - vt;
            const double sx = left ? -1 : 1, sy = up ? -1 : 1;  // the direction of travel
            if (gx < gy) {
                fx = left ? vr - ow : vl;
                fy = up ? ccy + gx - oh : ccy - gx;
            } else {
                fx = left ? ccx + gy - ow : ccx - gy;
                fy = up ? vb - oh : vt;
            }
            next = {Trunc(sx * K * (ow + s)), Trunc(sy * K * (oh + s))};
            // Columns stand across the direction of travel.
            const double across = sx == sy ? -1 : 1;
            column = {Trunc(K * c), Trunc(across * K * c)};
            shift = {-Trunc(K * F), Trunc(-across * K * F)};
            break;
        }
        }
        sPoint first = {Trunc(fx), Trunc(fy)};
        // With one column F is 0, so there is no shift.
        if (columns >= 2) first = first + shift;
        double ux = 0, uy = 0;
        DirectionStep(d, 1.0, ux, uy);
        const double angle = BaseAngle() + m_s.dStepAngle;
        // Emission order is line position first, then every column at that position.
        for (int k = 0; k < n; ++k)
            for (int j = 0; j < columns; ++j) {
                const sPoint p = first + k * next + j * column;
                // Only an angle from the settings, not aiming, turns these objects.
                if (m_s.bStepAngle)
                    EmitAt(p, angle);
                else
                    Emit(p, ux * m_s.dSpeed, uy * m_s.dSpeed);
            }
    }

    // "爆発": every object from the owner's centre, evenly round.
    void Burst() {
        const sPoint p = {cx - ow / 2, cy - oh / 2};
        // n objects evenly round; n = 4 gives the base angle plus 0, 90, 180 and 270.
        for (int k = 0; k < n; ++k) EmitAt(p, BaseAngle() + m_s.dStepAngle + k * 360.0 / n);
    }

    // "包囲": a ring around the character, every object moving to its centre.
    void Ring() {
        if (!m_s.bAround) return;
        // The ring's centre already includes the offsets.
        const sPoint centre = {Trunc(m_s.dAroundX - ow / 2 + m_s.nOffsetX), Trunc(m_s.dAroundY - oh / 2 + m_s.nOffsetY)};
        const double radius = m_s.anParam[0] * kHalfBlockDots;
        for (int k = 0; k < n; ++k) {
            const double u = BaseAngle() + m_s.dStepAngle + k * 360.0 / n;
            // Rounds by adding 0.5 and truncating toward zero. An object at (r cos u, r sin u)
            // moving at angle u goes (-cos u, -sin u), straight toward the centre.
            const sPoint p = {Trunc(radius * std::cos(u * kRadians) + 0.5), Trunc(radius * std::sin(u * kRadians) + 0.5)};
            EmitAt(centre + p, u, false);
        }
    }

    sPatternStep& m_s;
    std::vector<sEmission>& m_Out;
    const int l, t, w, h, r, b, cx, cy, ow, oh, n, gap, d;
};

// Only an m_nDir of 1 counts as facing right.
int FacingOf(const cChara& chara) { return chara.m_nDir == 1 ? 1 : 0; }

// The step's angle: mirrored for a right-facing owner, with a fresh spread.
double StepAngle(cStageWorld& world, const cEdShot& def, int nFacing, int nStep) {
    double angle = def.m_nAngle + double(def.m_nAngleStep) * nStep;
    if (def.m_bMirrorAngle && nFacing == 1) angle = 360 - angle;
    if (def.m_nSpread != 0) {
        const int spread = def.m_nSpread;
        // Adds a uniform offset from Next() % (2 * spread + 1) - spread; spread 5 gives Next() %
        // 11 - 5, one draw per step.
        angle += world.m_Random.Next() % (2 * spread + 1) - spread;
    }
    return angle;
}

void SetStepValues(cStageWorld& world, const cEdShot& def, sPatternStep& step, int nStep) {
    const double angle = StepAngle(world, def, step.nFacing, nStep);
    // The angle is kept only when the settings give an angle, a step or a spread.
    step.dStepAngle = step.bStepAngle ? angle : 0;
    const int offX = def.m_nOffsetX + def.m_nOffsetXStep * nStep, offY = def.m_nOffsetY + def.m_nOffsetYStep * nStep;
    step.nOffsetX = def.m_bMirrorOffsetX && step.nFacing == 1 ? -offX : offX;
    step.nOffsetY = def.m_bMirrorOffsetY && step.nFacing == 1 ? -offY : offY;
    // base.nLevel is the step index, which NextVolleyStep reads to number the next step.
    step.base.nLevel = nStep;
    step.base.nValueA = def.m_nValueA + def.m_nValueAStep * nStep;
    step.base.nValueB = def.m_nValueB + def.m_nValueBStep * nStep;
}

// Computer characters' boxes are brought up to date before they are aimed from or at.
void RefreshBoxes(cStageWorld& world, cChara& chara) {
    if (!chara.m_bComputer) return;
    chara.UpdateBoxes();
    world.UpdateScreenBox(chara);
}

}  // namespace

double AngleOfDirection(double dx, double dy) {
    // Degrees of atan2 plus 180, rounded by adding 0.5 and truncating. (1, 0) gives 180 and (-1,
    // 0) gives 360, matching angle a moving (-cos a, -sin a).
    return std::trunc(std::atan2(dy, dx) / kRadians + 180 + 0.5);
}

double sAimedAngle::From(double x, double y, double& dSpeed) const {
    // Without a target, a right-facing owner gives 180 (moving right) and any other gives 0.
    if (!bTarget) return nFacing == 1 ? 180 : 0;
    if (!bIntercept) return AngleOfDirection(dTargetX - x, dTargetY - y);
    // Aim2D works per sub-step, so the speed is divided by nSubSteps and the result scaled back.
    const sAim aim = Aim2D(x, y, dTargetX, dTargetY, dSpeed / nSubSteps, {true, false, true}, scroll, false);
    dSpeed = std::hypot(aim.vx, aim.vy) * nSubSteps;
    return AngleOfDirection(aim.vx, aim.vy);
}

void PlacePattern(sPatternStep& step, std::vector<sEmission>& out) { cLayout(step, out).Run(); }

sPatternStep BeginVolley(cStageWorld& world, cChara& owner, int nInputDir, const cEdShot& def, int nObjectW,
                         int nObjectH, double dSpeed) {
    sPatternStep step;
    step.nFacing = FacingOf(owner);
    step.nDirection = ResolveDirection(def.m_nDirection, step.nFacing, nInputDir, owner.m_bFlying);
    // A direction that resolves to none falls back to the facing.
    if (step.nDirection == DIR_NONE) step.nDirection = step.nFacing == 1 ? DIR_RIGHT : DIR_LEFT;

    // The target is looked up first so that its box can be refreshed together with the owner's
    // before either is read.
    cChara* target = world.FindChara(owner.m_nTarget);
    RefreshBoxes(world, owner);
    if (target) RefreshBoxes(world, *target);
    // The owner's box is truncated to whole dots.
    step.nLeft = int(owner.m_dX);
    step.nTop = int(owner.m_dY);
    step.nWidth = owner.m_nWidth;
    step.nHeight = owner.m_nHeight;

    step.nPattern = def.m_nPattern;
    step.nCount = def.m_nPatternCount;
    for (int i = 0; i < 3; ++i) step.anParam[i] = def.m_anPatternParam[i];
    step.bAim = def.m_bAimAtTarget != 0;
    step.bRotateRow = def.m_bRotateRow != 0;
    step.nObjectW = nObjectW;
    step.nObjectH = nObjectH;
    step.dSpeed = dSpeed;

    sAimedAngle& aimed = step.aimed;
    aimed.nFacing = step.nFacing;
    aimed.nSubSteps = world.SubSteps();
    aimed.scroll = AimScrollOf(world);
    if (target) {
        aimed.bTarget = true;
        aimed.dTargetX = CentreX(*target);
        aimed.dTargetY = CentreY(*target);
        const bool scrolls = aimed.scroll.sx != 0 || aimed.scroll.sy != 0;
        // Intercepts only when the view scrolls, the shot is not scroll-synced and the target is.
        aimed.bIntercept = scrolls && !def.m_bScrollSync && target->m_bScrollSync;
    }

    // 0 places around the target, 1 around the hero and 2 around the owner; any other value leaves
    // no character, so the edge lines and the ring emit nothing.
    const cChara* around = def.m_nPatternTarget == 0   ? target
                           : def.m_nPatternTarget == 1 ? world.m_pHero.get()
                           : def.m_nPatternTarget == 2 ? &owner
                                                       : nullptr;
    if (around) {
        step.bAround = true;
        step.dAroundX = CentreX(*around);
        step.dAroundY = CentreY(*around);
    }
    step.dViewX = world.m_Scroll[0].m_dPos;
    step.dViewY = world.m_Scroll[1].m_dPos;
    step.bNoGap = SystemData().m_nSetting36 != 0;

    // Must be set before SetStepValues, which reads it.
    step.bStepAngle = def.m_nAngle != 0 || def.m_nAngleStep != 0 || def.m_nSpread != 0;
    SetStepValues(world, def, step, 0);
    return step;
}

void NextVolleyStep(cStageWorld& world, const cEdShot& def, sPatternStep& step) {
    // Speed grows by m_nSpeedStep tenths per step, in the same units EmitShots uses for m_nSpeed.
    step.dSpeed += def.m_nSpeedStep * 0.1;
    SetStepValues(world, def, step, step.base.nLevel + 1);
}
