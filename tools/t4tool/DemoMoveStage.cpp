#include "DemoFlows.h"
#include "DemoRecords.h"
#include "DemoStages.h"

namespace {

enum eCircleSense : uint8_t { kClockwise = 0, kCounterClockwise = 1 };
enum eWarpAim : uint8_t { kWarpByDirection = 0, kWarpToPoint = 2 };
constexpr uint8_t kWarpScreenPoint = 2;  // coordMode of a warp to a point
constexpr int32_t kTargetHero = 0;       // "ターゲットの設定": the hero
constexpr int8_t kFlyThroughBlocks = 1;  // "飛行" "ON (ブロックをすり抜ける)"
constexpr int8_t kStayOncePresent = 1;   // stays active once it has been on screen

// The before-start flow that makes the hero the owner's target: a
// before-start flow carries out only its commands that do not wait.
cEdFlow TargetTheHero() { return Flow(TRIGGER_BEFORE_START, {NoWait(Command(kCmdSetTarget, 0, {kTargetHero}))}); }

cEdCommand WarpBy(uint8_t direction, int16_t halfBlocks) {
    cEdMove move;
    move.m_nAim = kWarpByDirection;
    move.m_nDirection = direction;
    move.m_nDistance = halfBlocks;
    return MoveCommand(kCmdWarp, move);
}

// A warp that puts the box's top-left corner on a point of the screen and
// holds it there while the view moves on.
cEdCommand WarpToScreen(int16_t x, int16_t y) {
    cEdMove move;
    move.m_nAim = kWarpToPoint;
    move.m_nCoordMode = kWarpScreenPoint;
    move.m_nTargetDotX = x;
    move.m_nTargetDotY = y;
    move.m_bMirrorX = 0;  // the same point whichever way the owner faces
    return MoveCommand(kCmdWarp, move);
}

// The hero walks while an arrow is held, turns on the press of an arrow
// and jumps on Z, higher the longer Z is held. It has 100 HP; its touch
// hurts but knocks nobody away, so the movers keep to their paths.
cCharaRecord MovingHero() {
    cCharaRecord hero = WalkingHero();
    hero.m_nImpact = 0;
    hero.m_aFlow.push_back(OnKeys(Flow(TRIGGER_ALWAYS, {Jump(6, true)}), {Press({kKeyButton1})}));
    return hero;
}

// A slime pacing its platform: "地上折り返し移動" turns it at either edge.
cCharaRecord LedgeWalker() {
    cCharaRecord walker = Enemy(kSlimePicture);
    cEdMove walk;
    walk.m_nSpeed = 10;
    walker.m_aFlow = {Flow(TRIGGER_ALWAYS, {MoveCommand(kCmdGroundTurnMove, walk, 10)})};
    return walker;
}

// A bird flying one circle of 3 half blocks a second, counter-clockwise
// from the top of the circle: "円移動" from 0 to 360 degrees, "時間を指定".
cCharaRecord Circler() {
    cCharaRecord circler = Enemy(kBirdPicture);
    circler.m_nFlying = kFlyThroughBlocks;
    cEdMove circle;
    circle.m_nDirection = kCounterClockwise;
    circle.m_nAngle = 0;
    circle.m_nDistance = 360;  // the end angle
    circle.m_nRadius = 3;
    circler.m_aFlow = {Flow(TRIGGER_ALWAYS, {MoveCommand(kCmdCircleMove, circle, 10)})};
    return circler;
}

// A slime that charges along the ground at where the hero stood as the
// charge began (4 dots a frame for 0.8 s), then gets its breath back.
cCharaRecord Charger() {
    cCharaRecord charger = Enemy(kSlimePicture);
    cEdMove charge;
    charge.m_nSpeed = 40;
    charger.m_aFlow = {TargetTheHero(), Flow(TRIGGER_ALWAYS, {MoveCommand(kCmdChargeMove, charge, 8), Wait(12)})};
    return charger;
}

// A bird that follows the hero with a delay: "誘導移動" of radius 10 aims
// every 10 frames at where the hero was 10 frames before. Once met it
// keeps following, also when it overshoots the view's edge.
cCharaRecord Homer() {
    cCharaRecord homer = Enemy(kBirdPicture);
    homer.m_nFlying = kFlyThroughBlocks;
    homer.m_nStayActive = kStayOncePresent;
    cEdMove homing;
    homing.m_nSpeed = 15;
    homing.m_nRadius = 10;
    homer.m_aFlow = {TargetTheHero(), Flow(TRIGGER_ALWAYS, {MoveCommand(kCmdHomingMove, homing, 30)})};
    return homer;
}

// A friendly caterpillar that will not be left behind: "画面外回避移動"
// "右" runs it right, at the scroll's speed and 2 dots a frame more,
// whenever the view's left edge is about to pass it. It keeps company
// with the hero at the left edge, where the charger's run ends: it takes
// many touches.
cCharaRecord Returner() {
    cCharaRecord returner = Enemy(kCaterpillarPicture);
    returner.m_nGroup = 0;  // the hero's: they never hurt each other
    returner.m_nPower = 0;
    returner.m_nMaxHP = 9999;
    returner.m_nScore = 0;
    cEdMove comeBack;
    comeBack.m_nDirection = kRight;
    comeBack.m_nSpeed = 20;
    returner.m_aFlow = {Flow(TRIGGER_ALWAYS, {MoveCommand(kCmdAvoidMove, comeBack, 10)})};
    return returner;
}

// A slime hopping on the spot: a "ジャンプ" of 4 half blocks, then a rest.
cCharaRecord Jumper() {
    cCharaRecord jumper = Enemy(kSlimePicture);
    jumper.m_aFlow = {Flow(TRIGGER_ALWAYS, {Jump(4, false), Wait(5)})};
    return jumper;
}

// A caterpillar that blinks 4 half blocks to the right and back, a second
// apart: "ワープ" by direction and distance.
cCharaRecord Blinker() {
    cCharaRecord blinker = Enemy(kCaterpillarPicture);
    blinker.m_aFlow = {Flow(TRIGGER_ALWAYS, {WarpBy(kRight, 4), Wait(10), WarpBy(kLeft, 4), Wait(10)})};
    return blinker;
}

// A bird that, once the view reaches it, rides along at the top of the
// screen, hopping between its two corners every second: "ワープ" to a
// screen point.
cCharaRecord Rider() {
    cCharaRecord rider = Enemy(kBirdPicture);
    rider.m_nFlying = kFlyThroughBlocks;
    rider.m_aFlow = {Flow(TRIGGER_ALWAYS, {WarpToScreen(576, 48), Wait(10), WarpToScreen(32, 48), Wait(10)})};
    return rider;
}

}  // namespace

cStageData DemoMoveStage() {
    cStageData stage;
    stage.m_szStageName = "Windy Meadow";
    stage.m_nWidth = 60;
    stage.m_nHeight = 15;
    stage.SetHitLevel(1);
    // The view moves right a dot a frame from the start until it shows the
    // stage's last screen: the movers come by one after another.
    stage.m_bAutoScrollX = 1;
    stage.m_nAutoSpeedX = 10;  // tenths of a dot a frame

    const cBlockRecord grass = Block(kGrass), plank = Block(kPlank), stone = Block(kStone);
    stage.m_Palette.m_aBlock = {cBlockRecord::NoneEntry(), grass, plank, stone};
    Row(stage, grass, 0, 59, 14);
    Row(stage, plank, 12, 16, 10);  // the ledge walker's platform, open at both ends
    Row(stage, stone, 44, 49, 11);  // a step on the last screen to jump onto

    const cCharaRecord hero = MovingHero(), returner = Returner(), jumper = Jumper(), circler = Circler(),
                       walker = LedgeWalker(), charger = Charger(), homer = Homer(), blinker = Blinker(),
                       rider = Rider();
    stage.m_Palette.m_aChara = {cCharaRecord::NoneEntry(), hero, returner, jumper, circler, walker,
                                charger, homer, blinker, rider};
    stage.m_Palette.m_aItem = {cItemRecord::NoneEntry()};

    // First screen: the hero, the caterpillar that keeps up with the view,
    // the hopper, the circling bird high up and the platform's walker.
    stage.m_StageCharas.push_back(At(hero, 2, 13));
    stage.m_StageCharas.push_back(At(returner, 4, 13));
    stage.m_StageCharas.push_back(At(jumper, 9, 13));
    stage.m_StageCharas.push_back(At(circler, 11, 3));
    stage.m_StageCharas.push_back(At(walker, 14, 9));
    // Further on, each waiting until the view reaches it: the charger and
    // the follower, then the blinker and the rider.
    stage.m_StageCharas.push_back(At(charger, 24, 13));
    stage.m_StageCharas.push_back(At(homer, 28, 3));
    stage.m_StageCharas.push_back(At(blinker, 34, 13));
    stage.m_StageCharas.push_back(At(rider, 38, 2));
    return stage;
}
