// c08-1, the messages stage, and the effect and picture entries it shows.
#include "DemoCanvas.h"
#include "DemoFlows.h"
#include "DemoImages.h"
#include "DemoRecords.h"
#include "DemoStages.h"

namespace {

// Message parameters in their order; 1 switches on.
enum eMessageParam : int { kPos, kCellX, kCellY, kOffX, kOffY, kClamp, kDuration, kTenths, kStop, kVariables,
                           // kMessageParams follows the last parameter, so it equals the count,
                           // 17. Each enumerator is the index Message writes into m_anParam.
                           kLock, kRefresh, kHasId, kId, kPanel, kClose, kPeriod, kMessageParams };
// Values for the kPos parameter.
constexpr int32_t kScreenCentre = 0, kAboveSelf = 1, kHeroCentre = 2;
// Values for the kDuration parameter.
constexpr int32_t kUntilKey = 0, kUntilStageEnd = 1, kForATime = 2;
// kInFront is a parameter of the picture command in Welcome; kToggle is the mode of the background
// command bound to C.
constexpr int32_t kInFront = 1, kToggle = 2;
// DemoMessageStage pushes the clouds after the sky that SkyScreenStage supplies, so they are the
// stage's second background layer.
constexpr int32_t kCloudLayer = 2;
constexpr int16_t kCoinCounter = 1;  // common variable "C1"

// Starts from the default message command and overwrites only the listed parameters, in order, so
// a repeated parameter keeps its last value. For example, {{kDuration, kUntilKey}, {kStop, 1}}
// sets m_anParam[6] = 0 and m_anParam[8] = 1.
cEdCommand Message(const char* text, std::initializer_list<std::pair<eMessageParam, int32_t>> set) {
    cEdCommand message = Command(kCmdMessage);
    for (const auto& [param, value] : set) message.m_anParam[param] = value;
    message.m_szText = text;
    return message;
}

// The talk at the start: two windows read with Z while the game stands
// still, the second continuing the first.
cEdFlow Welcome() {
    // Each window waits for a key (kUntilKey), stops the game (kStop) and is shown on a panel.
    const cEdCommand first = Message("Welcome to Signpost Valley!\nZ reads on and jumps,\nX sparkles, C clears the sky.",
                                     {{kDuration, kUntilKey}, {kStop, 1}, {kPanel, 1}});
    const cEdCommand second = Message("Collect the coins.", {{kDuration, kUntilKey}, {kStop, 1}, {kPanel, 1}});
    // The board for three seconds above the middle, then a white flash.
    const cEdCommand board = Command(kCmdPicture, 0, {kDemoWelcomeBoard, kScreenCentre, 0, 0, 0, -120, kInFront, 100,
                                                      kForATime, 30, 0, 1, 0, 0});
    // The first three parameters are the white of the flash; the remaining values are passed
    // unchanged.
    const cEdCommand flash = Command(kCmdScreenColor, 0, {255, 255, 255, 60, 0, 3, 1, 2});
    // The five commands run in order. The closing stop-forever control keeps this always-triggered
    // flow from starting the talk again.
    return Flow(TRIGGER_ALWAYS, {first, second, board, flash, FlowControl(kOpStopForever, 0)});
}

cCharaRecord MessageHero() {
    cCharaRecord hero = WalkingHero();
    // These flows are appended after the three walking flows that WalkingHero sets.
    hero.m_aFlow.push_back(Welcome());
    hero.m_aFlow.push_back(OnKeys(Flow(TRIGGER_ALWAYS, {Jump(7, true)}), {Press({kKeyButton1})}));
    // X (kKeyButton2) shows the sparkle effect entry at the hero's centre.
    hero.m_aFlow.push_back(OnKeys(
        Flow(TRIGGER_ALWAYS, {Command(kCmdEffect, 0, {kDemoSparkleEffect, kHeroCentre, 0, 0, 0, 0, 150, 0})}),
        {Press({kKeyButton2})}));
    // C (kKeyButton3) toggles the cloud layer.
    hero.m_aFlow.push_back(
        OnKeys(Flow(TRIGGER_ALWAYS, {Command(kCmdBackground, 0, {kCloudLayer, kToggle})}), {Press({kKeyButton3})}));
    return hero;
}

// A harmless slime holding up a sign with the coin count until the stage
// ends, refreshed twice a second.
cCharaRecord Signpost() {
    cCharaRecord slime = Enemy(kSlimePicture);
    // Enemy gives power 1; zeroing it makes the slime's touch harmless.
    slime.m_nPower = 0;
    // kVariables lets "#C1" show the counter that CountingCoin raises. The message has id 1 and
    // refreshes on the period of 30.
    slime.m_aFlow = {Flow(TRIGGER_ALWAYS, {Message("Coins: #C1", {{kPos, kAboveSelf},
                                                                  {kDuration, kUntilStageEnd},
                                                                  {kVariables, 1},
                                                                  {kRefresh, 1},
                                                                  {kPeriod, 30},
                                                                  {kHasId, 1},
                                                                  {kId, 1},
                                                                  {kPanel, 1}}),
                                           FlowControl(kOpStopForever, 0)})};
    return slime;
}

// A coin that rises over the hero when taken and counts itself.
cItemRecord CountingCoin() {
    cItemRecord coin = Item(kCoinPicture, "coin");
    coin.m_bPickupEffect = 1;
    // Each pickup runs this code once, adding 1 to the common variable C1 (kCoinCounter).
    coin.m_aCommand = {InItemList(Code("C1 = C1 + 1"))};
    return coin;
}

}  // namespace

// Cells 0..3 are the four 32 × 32 frames that DemoSparkleStrip draws at x = 32 × frame; each is
// shown for a time of 1.
cDbEffect DemoSparkleEffect() {
    cDbEffect effect;
    effect.m_szName = "sparkle";
    effect.m_szFile = kDemoSparklePicture;
    effect.m_nFrameW = effect.m_nFrameH = 32;
    effect.m_aPart.resize(4);
    for (int cell = 0; cell < 4; ++cell) {
        effect.m_aPart[cell].m_nCell = cell;
        effect.m_aPart[cell].m_nTime = 1;
    }
    return effect;
}

cDbPicture DemoWelcomePicture() {
    // Only the name and the file are set; every other field keeps its default.
    cDbPicture picture;
    picture.m_szName = "welcome board";
    picture.m_szFile = kDemoBoardPicture;
    return picture;
}

cStageData DemoMessageStage() {
    // Gives a 20 × 15 stage with the sky layer and the blocks {none, grass, stone}.
    cStageData stage = SkyScreenStage("Signpost Valley");
    cBackgroundLayer clouds;
    clouds.m_szFile = kDemoCloudPicture;
    // The clouds scroll on their own along X at half rate and do not follow vertical movement.
    clouds.m_bAutoX = 1;
    clouds.m_dRateX = 0.5;
    clouds.m_dRateY = 0;
    stage.m_Backgrounds.push_back(clouds);
    // Palette entries 1 and 2 are the grass and stone blocks that SkyScreenStage filled in.
    // Copying them keeps the map's blocks identical to the palette entries.
    const cBlockRecord grass = stage.m_Palette.m_aBlock[1];
    const cBlockRecord stone = stage.m_Palette.m_aBlock[2];
    // Grass from x 0 to 19 on row 14, all 20 columns of the stage's bottom row.
    Row(stage, grass, 0, 19, 14);
    // Stone from x 12 to 15 on row 10, forming a four-block ledge.
    Row(stage, stone, 12, 15, 10);

    const cCharaRecord hero = MessageHero(), sign = Signpost();
    // Indices: 0 none, 1 hero, 2 sign.
    stage.m_Palette.m_aChara = {cCharaRecord::NoneEntry(), hero, sign};
    const cItemRecord coin = CountingCoin();
    stage.m_Palette.m_aItem = {cItemRecord::NoneEntry(), coin};
    // Row 13 stands directly on the grass row.
    stage.m_StageCharas.push_back(At(hero, 2, 13));
    stage.m_StageCharas.push_back(At(sign, 9, 13));
    // Coins at x 5 and 7 sit on the ground (row 13). Coins at x 13 and 14 are over 10, so they go
    // to row 9, just above the stone ledge on row 10.
    for (int x : {5, 7, 13, 14}) stage.m_MapItems.push_back(At(coin, x, x > 10 ? 9 : 13));
    return stage;
}
