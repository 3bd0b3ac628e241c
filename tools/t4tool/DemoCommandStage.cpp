#include "DemoFlows.h"
#include "DemoRecords.h"
#include "DemoSheets.h"
#include "DemoStages.h"

namespace {

constexpr int32_t kSelf = 0;          // subject "自分"
constexpr int32_t kGiantFlag = 5;     // status flag "巨大化"
constexpr int32_t kCharaSheet = 1;    // graphic kind "キャラ"
constexpr int32_t kHeroGroup = 0;     // the collision group of the hero and its friends
constexpr int32_t kCoinCounter = 1;   // the common variable that counts coins
constexpr int32_t kCoinWindow = 1;    // the ID of the coin count's message window
constexpr int16_t kGiantTenths = 50;  // how long the power-up lasts

// "ステータスの操作" adding to a common variable.
cEdCommand AddToCommonVariable(int32_t number, int32_t value) {
    constexpr int32_t kVariable = 1, kCommonScope = 0, kAdd = 1, kConstant = 0;
    return Command(kCmdStatus, 0, {kVariable, kCommonScope, number, 0, 0, kAdd, kConstant, value});
}

// A window above the hero that shows the coin count for two seconds: "#C1"
// is replaced by common variable 1, and a later count takes the place of
// the window (its ID) instead of stacking another.
cEdCommand ShowCoinCount() {
    constexpr int32_t kAboveHero = 4, kForATime = 2, kOn = 1;
    // Placed above the hero, kept on screen, shown 2 s, the game going on;
    // the text's variables replaced; an ID; inside a window panel.
    cEdCommand message = Command(kCmdMessage, 0, {kAboveHero, 0, 0, 0, 0, kOn, kForATime, 20, 0, kOn, 0, 0, kOn,
                                                  kCoinWindow, kOn, 0, 0});
    message.m_szText = "Coins: #C1";
    return message;
}

// A coin that scores by a line of code and counts itself by another.
cItemRecord CodeCoin() {
    cItemRecord coin = Item(kCoinPicture, "code coin");
    coin.m_aCommand = {InItemList(Code("sys.score = sys.score + 10")), InItemList(Code("C1 = C1 + 1")),
                       InItemList(ShowCoinCount())};
    return coin;
}

// A coin that scores and counts itself by status operations.
cItemRecord StatusCoin() {
    cItemRecord coin = Item(kCoinPicture, "status coin");
    coin.m_aCommand = {InItemList(AddScore(10)), InItemList(AddToCommonVariable(kCoinCounter, 1)),
                       InItemList(ShowCoinCount())};
    return coin;
}

// A switch, drawn as a coin block, that rings and changes the music from
// the Ogg Vorbis tune to its MIDI version.
cItemRecord MusicSwitch() {
    constexpr int8_t kBlockSheet = 0;
    constexpr int32_t kLoop = 1;
    cItemRecord button = Item(kCoinBlock, "switch");
    button.m_nGraphicKind = kBlockSheet;
    button.m_nPickupSound = 0;  // the command's sound is the one heard
    button.m_aCommand = {InItemList(PlaySound(kExplosionSound)),
                         InItemList(Command(kCmdBgm, 0, {kTuneMidiMusic, kLoop}))};
    return button;
}

// "グラフィックの変更" to a cell of the hero's picture.
cEdCommand DressHero(int32_t cell) { return Command(kCmdGraphic, 0, {kCharaSheet, kHeroPicture, cell}); }
// "基本アニメセットの変更" to the base set, the one this stage's hero has.
cEdCommand BaseAnimeSet() { return Command(kCmdAnimeSet, 0, {0}); }
// "ステータスの操作2" "巨大化" of the owner: its linear size factor.
cEdCommand Resize(int32_t factor) { return Command(kCmdStatus2, 0, {kSelf, kGiantFlag, factor}); }

// The power-up dresses the hero in gold and doubles its size; the hero's
// own flow undoes both a while later.
cItemRecord PowerUp() {
    cItemRecord heart = Item(kHeartPicture, "power-up");
    heart.m_aCommand = {InItemList(DressHero(kPoweredHeroCell)), InItemList(BaseAnimeSet()),
                        InItemList(Resize(2))};
    return heart;
}

// Taking it clears the stage: "ステージクリア" "次のステージへ".
cItemRecord Goal() {
    cItemRecord gem = Item(kGemPicture, "goal");
    gem.m_aCommand = {InItemList(Command(kCmdStageClear))};
    return gem;
}

// "ステータス条件2": the owner is bigger than its usual size.
cEdCondition IsGiant() {
    constexpr uint8_t kNotEqual = 1;
    cEdCondition condition;
    condition.m_nKind = 5;
    condition.m_nSubject = kSelf;
    condition.m_nWhich = kGiantFlag;
    condition.m_nIndex = 1;
    condition.m_nOp = kNotEqual;
    return condition;
}

// The hero walks on the arrows and jumps on C. Z runs two lines of code
// (one line a command: the language reads no more), adding 10 to the score
// and taking 7 HP; X clears the stage. Five seconds after the power-up it
// is its old self again.
cCharaRecord CodingHero() {
    cCharaRecord hero = WalkingHero();
    hero.m_aFlow.push_back(OnKeys(
        Flow(TRIGGER_ALWAYS, {NoWait(Code("sys.score = sys.score + 10")), Code("my.hp = my.hp - 7")}),
        {Press({kKeyButton1})}));
    hero.m_aFlow.push_back(OnKeys(Flow(TRIGGER_ALWAYS, {Command(kCmdStageClear)}), {Press({kKeyButton2})}));
    hero.m_aFlow.push_back(OnKeys(Flow(TRIGGER_ALWAYS, {Jump(6, true)}), {Press({kKeyButton3})}));
    hero.m_aFlow.push_back(
        When(Flow(TRIGGER_ALWAYS, {Wait(kGiantTenths), NoWait(Resize(1)), NoWait(BaseAnimeSet()), DressHero(0)}),
             IsGiant()));
    return hero;
}

// A slime that charges at whichever of the hero's group is nearest as each
// charge begins: "ターゲットの設定" "最も近いキャラ", leaving itself out.
cCharaRecord NearestCharger() {
    constexpr int32_t kNearest = 2, kNotItself = 1;
    cCharaRecord charger = Enemy(kSlimePicture);
    charger.m_nPower = 10;
    cEdMove charge;
    charge.m_nSpeed = 40;
    const cEdCommand target = Command(kCmdSetTarget, 0, {kNearest, kHeroGroup, 0, 0, kNotItself});
    charger.m_aFlow = {Flow(TRIGGER_ALWAYS, {NoWait(target), MoveCommand(kCmdChargeMove, charge, 8), Wait(12)})};
    return charger;
}

// A caterpillar of the hero's group, harmless and hard to defeat, that
// draws the charges while it is nearer than the hero.
cCharaRecord Decoy() {
    cCharaRecord decoy = Enemy(kCaterpillarPicture);
    decoy.m_nGroup = kHeroGroup;
    decoy.m_nPower = 0;
    decoy.m_nMaxHP = 9999;
    decoy.m_nScore = 0;
    return decoy;
}

}  // namespace

cStageData DemoCommandStage() {
    cStageData stage;
    stage.m_szStageName = "Tinker Road";
    stage.m_nWidth = 40;
    stage.m_nHeight = 15;
    stage.SetHitLevel(1);
    stage.m_nBgm = kTuneMusic;
    stage.m_bBgmLoop = 1;

    const cBlockRecord grass = Block(kGrass), stone = Block(kStone);
    stage.m_Palette.m_aBlock = {cBlockRecord::NoneEntry(), grass, stone};
    Row(stage, grass, 0, 39, 14);
    Row(stage, stone, 39, 39, 13);  // the road's end

    const cCharaRecord hero = CodingHero(), charger = NearestCharger(), decoy = Decoy();
    stage.m_Palette.m_aChara = {cCharaRecord::NoneEntry(), hero, charger, decoy};
    const cItemRecord codeCoin = CodeCoin(), statusCoin = StatusCoin(), musicSwitch = MusicSwitch(),
                      powerUp = PowerUp(), goal = Goal();
    stage.m_Palette.m_aItem = {cItemRecord::NoneEntry(), codeCoin, statusCoin, musicSwitch, powerUp, goal};

    // The first screen: the hero, and a few steps away along the road the
    // coins, the switch and the power-up, so that it stands in quiet until
    // it walks.
    stage.m_StageCharas.push_back(At(hero, 2, 13));
    for (int x : {6, 7, 8}) stage.m_MapItems.push_back(At(codeCoin, x, 13));
    for (int x : {10, 11, 12}) stage.m_MapItems.push_back(At(statusCoin, x, 13));
    stage.m_MapItems.push_back(At(musicSwitch, 15, 13));
    stage.m_MapItems.push_back(At(powerUp, 18, 13));
    // The second screen, waiting until the view reaches it: the decoy, the
    // charger beyond it, and the goal at the road's end.
    stage.m_StageCharas.push_back(At(decoy, 25, 13));
    stage.m_StageCharas.push_back(At(charger, 30, 13));
    stage.m_MapItems.push_back(At(goal, 37, 13));
    return stage;
}
