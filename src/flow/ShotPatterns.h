#pragma once
// Where the objects of a shot or summon command go. A volley is a series
// of steps, each with its own angle, speed, offsets and range/lifetime
// values; at each step a pattern lays out its objects around the owner (a
// row across the direction of travel, a column, a fan, lines entering from
// the view's edge, a burst, a ring around a character) and gives each its
// velocity.
//
// Positions are the objects' top-left corners in stage dots, integers;
// velocities are dots per frame; angles are degrees, a move at angle a
// going (-cos a, -sin a).
#include <vector>

#include "flow/Aim.h"
#include "flow/Emission.h"

class cStageWorld;
class cChara;
class cEdShot;

// The pattern byte of the shot settings.
enum eShotPattern : int {
    PATTERN_ROW = 0,       // "直進A"
    PATTERN_COLUMN = 1,    // "直進B"
    PATTERN_SPREAD = 2,    // "拡散"
    PATTERN_FROM_EDGE = 3, // "落雷"
    PATTERN_BURST = 4,     // "爆発"
    PATTERN_RING = 5,      // "包囲"
};

// The angle from a point at the owner's target: the direction of the
// target's centre, rounded to whole degrees; without a target the owner's
// facing. When the view scrolls by itself and the target drifts with it
// while the objects do not, the angle is the one that intercepts the
// target, and the speed becomes that of the interception.
struct sAimedAngle {
    bool bTarget = false;
    double dTargetX = 0, dTargetY = 0;  // the target's centre
    int nFacing = 0;
    bool bIntercept = false;
    sAimScroll scroll;
    int nSubSteps = 1;

    // From (x, y); dSpeed (dots per frame) may change.
    double From(double x, double y, double& dSpeed) const;
};

// The angle of the direction (dx, dy) in whole degrees, 0..360, in the
// convention above (a move at that angle goes along (dx, dy)).
double AngleOfDirection(double dx, double dy);

// One step of a volley: what the pattern needs.
struct sPatternStep {
    int nPattern = PATTERN_ROW;
    int nCount = 0;  // objects per row, per column, per fan
    int anParam[3] = {0, 0, 0};
    bool bAim = false;       // aim at the owner's target
    bool bRotateRow = false; // turn the row's layout with the angle
    int nLeft = 0, nTop = 0, nWidth = 0, nHeight = 0;  // the owner's box
    int nFacing = 0;
    int nDirection = DIR_LEFT;  // resolved (never DIR_NONE)
    int nObjectW = 16, nObjectH = 16;
    double dSpeed = 0;  // dots per frame
    bool bStepAngle = false;  // the settings give an angle, a step or a spread
    double dStepAngle = 0;
    int nOffsetX = 0, nOffsetY = 0;
    sAimedAngle aimed;
    // The character the edge lines and the ring are placed around, when
    // there is one: its centre.
    bool bAround = false;
    double dAroundX = 0, dAroundY = 0;
    double dViewX = 0, dViewY = 0;  // the camera
    bool bNoGap = false;  // the edge lines' objects follow each other without the gap
    sEmission base;       // level and range/lifetime values of the step
};

// Appends the step's objects to out, in creation order.
void PlacePattern(sPatternStep& step, std::vector<sEmission>& out);

// Step 0 of a volley of the owner (nInputDir: the direction its flow
// captured; objects of nObjectW x nObjectH at dSpeed dots per frame): the
// resolved direction, the owner's box (refreshed, with its target's, for
// computer characters), the aim, the character to place around, the
// view, and step 0's angle (one draw of the stage's random generator when
// the settings spread), offsets and values.
sPatternStep BeginVolley(cStageWorld& world, cChara& owner, int nInputDir, const cEdShot& def, int nObjectW,
                         int nObjectH, double dSpeed);
// The next step: speed, angle (with a fresh spread), offsets and values.
void NextVolleyStep(cStageWorld& world, const cEdShot& def, sPatternStep& step);
