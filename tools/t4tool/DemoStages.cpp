#include "DemoStages.h"

#include <algorithm>
#include <initializer_list>

#include "DemoFlows.h"
#include "DemoImages.h"
#include "DemoRecords.h"

cStageData DemoFirstStage() {
    cStageData stage;
    stage.m_nWidth = 20;
    stage.m_nHeight = 15;
    stage.m_Palette.m_aBlock = {cBlockRecord::NoneEntry(), cBlockRecord()};
    stage.m_Palette.m_aChara = {cCharaRecord::NoneEntry(), cCharaRecord()};
    stage.m_Palette.m_aItem = {cItemRecord::NoneEntry(), cItemRecord()};
    cBlockRecord floor;
    floor.m_nGraphicNo = kBrick;
    floor.m_nHit = 1;
    Row(stage, floor, 0, 19, 14);
    stage.m_StageCharas.push_back(At(Hero(), 2, 12));
    return stage;
}

cStageData DemoScrollingStage() {
    cStageData stage;
    stage.m_szStageName = "Cloud Road";
    stage.m_nWidth = 60;
    stage.m_nHeight = 20;
    stage.m_bLimitLeft = stage.m_bLimitRight = 1;
    stage.m_nLimitLeft = 0;
    stage.m_nLimitRight = 50;
    stage.m_bAutoScrollX = 1;
    stage.m_nAutoSpeedX = 10;  // tenths of a dot a frame
    stage.m_bTimeLimit = 1;
    stage.m_nTimeLimit = 90;
    stage.m_bStartBanner1 = 1;

    cBackgroundLayer sky;
    sky.m_szFile = kDemoSkyPicture;
    cBackgroundLayer clouds;
    clouds.m_szFile = kDemoCloudPicture;
    clouds.m_bAutoX = 1;
    // Half a dot a frame against a view moving one dot a frame: the clouds
    // drift behind the ground, and on by themselves when the view rests.
    clouds.m_dRateX = 0.5;
    clouds.m_dRateY = 0;
    stage.m_Backgrounds = {sky, clouds};

    const cBlockRecord grass = Block(kGrass), dirt = Block(kDirt), plank = Block(kPlank), stone = Block(kStone),
                       brick = Block(kBrick), coinBlock = Block(kCoinBlock);
    stage.m_Palette.m_aBlock = {cBlockRecord::NoneEntry(), grass, dirt, plank, stone, brick, coinBlock};
    Row(stage, grass, 0, 59, 18);
    Row(stage, dirt, 0, 59, 19);
    // Platforms keep three free rows above the floor, so a hero that only
    // walks (or is pushed by the scrolling view) never runs into a wall.
    Row(stage, plank, 8, 11, 14);
    Row(stage, stone, 17, 20, 13);
    Row(stage, brick, 23, 23, 14);
    Row(stage, coinBlock, 24, 24, 14);
    Row(stage, brick, 25, 25, 14);
    Row(stage, plank, 27, 31, 12);
    Row(stage, plank, 36, 39, 14);
    Row(stage, stone, 44, 46, 11);

    cCharaRecord hero = Hero();
    hero.m_nGroup = 0;
    cCharaRecord slime = Enemy(kSlimePicture), bird = Enemy(kBirdPicture), caterpillar = Enemy(kCaterpillarPicture);
    bird.m_nFlying = 1;
    caterpillar.m_nPartCount = 2;
    caterpillar.m_nPartStepX = 32;
    stage.m_Palette.m_aChara = {cCharaRecord::NoneEntry(), hero, slime, bird, caterpillar};

    const cItemRecord coin = Item(kCoinPicture, "coin"), heart = Item(kHeartPicture, "heart"),
                      gem = Item(kGemPicture, "gem");
    stage.m_Palette.m_aItem = {cItemRecord::NoneEntry(), coin, heart, gem};
    for (int x : {6, 7, 15, 16, 26, 27, 34, 35}) stage.m_MapItems.push_back(At(coin, x, 17));
    for (int x : {8, 9}) stage.m_MapItems.push_back(At(coin, x, 13));
    for (int x : {18, 19}) stage.m_MapItems.push_back(At(coin, x, 12));
    stage.m_MapItems.push_back(At(heart, 45, 10));
    stage.m_MapItems.push_back(At(gem, 37, 13));  // carried by the last slime, not placed

    stage.m_StageCharas.push_back(At(hero, 2, 17));
    stage.m_StageCharas.push_back(At(slime, 11, 13));
    stage.m_StageCharas.push_back(At(bird, 21, 9));
    stage.m_StageCharas.push_back(At(caterpillar, 27, 11));
    cCharaRecord carrier = At(slime, 37, 13);
    carrier.m_nItemLink = int32_t(stage.m_MapItems.size() - 1);
    stage.m_StageCharas.push_back(carrier);
    return stage;
}

cStageData DemoTerrainStage() {
    cStageData stage;
    stage.m_szStageName = "Stone Garden";
    stage.m_nWidth = 40;
    stage.m_nHeight = 15;
    stage.SetHitLevel(1);
    stage.m_bTimeLimit = 1;
    stage.m_nTimeLimit = 100;

    const cBlockRecord brick = Block(kBrick), stone = Block(kStone), plank = Block(kPlank);
    cBlockRecord deadly = Block(kBrick);
    deadly.m_nHit = 2;  // kills the hero, a wall for everybody else
    cBlockRecord passable = Block(kPlank);
    passable.m_nPassGroup = 0;  // the hero's group walks through it
    cBlockRecord conditional = Block(kCoinBlock);
    cEdCondition whenLate;  // there only once the clock has run down
    whenLate.m_nSubject = 2;
    whenLate.m_nValue = 60;
    conditional.m_aCondition.push_back(whenLate);
    auto floorWith = [&](int8_t effect, int32_t param) {
        cBlockRecord floor = Block(kGrass);
        floor.m_nEffect = effect;
        floor.m_nEffectParam = param;
        return floor;
    };
    const cBlockRecord spring = floorWith(1, 4), noJump = floorWith(2, 0), slow = floorWith(3, 50),
                       left = floorWith(4, 20), right = floorWith(5, 20);
    cBlockRecord event = Block(kCoinBlock);
    event.m_nEventPalette = kStagePalette;
    event.m_nEventIndex = 1;  // the coin of the stage palette
    stage.m_Palette.m_aBlock = {cBlockRecord::NoneEntry(), brick, stone, plank, deadly, passable, conditional,
                                spring, noJump, slow, left, right, event};

    // The floor, with a pit at columns 12 to 14 and its special cells.
    auto floorAt = [&](int x) -> const cBlockRecord& {
        switch (x) {
        case 5: return spring;
        case 7: case 8: return right;
        case 9: case 10: return left;
        case 22: case 23: return slow;
        case 25: case 26: return noJump;
        case 35: return event;
        default: return brick;
        }
    };
    for (int x = 0; x < 40; ++x)
        if (x < 12 || x > 14) stage.m_MapBlocks.push_back(At(floorAt(x), x, 14));
    for (int y = 11; y <= 13; ++y) stage.m_MapBlocks.push_back(At(stone, 20, y));  // a wall
    Row(stage, stone, 24, 28, 9);  // a ceiling
    stage.m_MapBlocks.push_back(At(deadly, 17, 13));
    Row(stage, passable, 30, 31, 12);
    stage.m_MapBlocks.push_back(At(conditional, 33, 11));

    cCharaRecord hero = Hero();
    hero.m_nGroup = 0;
    // A plank that other characters stand on and ride, over the pit.
    cCharaRecord platform = Enemy(kPlank);
    platform.m_nGraphicKind = 0;
    platform.m_bBlockChara = 1;
    platform.m_nFlying = 2;
    platform.m_nPower = 0;
    stage.m_Palette.m_aChara = {cCharaRecord::NoneEntry(), hero, platform};
    stage.m_Palette.m_aItem = {cItemRecord::NoneEntry(), Item(kCoinPicture, "coin")};
    stage.m_StageCharas.push_back(At(hero, 2, 12));
    stage.m_StageCharas.push_back(At(platform, 13, 12));
    return stage;
}

namespace {

// A slime of group 1 that hurts by touch; two touches of the hero defeat it.
cCharaRecord Slime(int32_t power, int8_t impactResist) {
    cCharaRecord slime = Enemy(kSlimePicture);
    slime.m_nGroup = 1;
    slime.m_nPower = power;
    slime.m_nImpactResist = impactResist;
    return slime;
}

// A floor along the bottom row with pits at the given columns.
void FloorWithPits(cStageData& stage, const cBlockRecord& block, std::initializer_list<int> pits) {
    for (int x = 0; x < stage.m_nWidth; ++x)
        if (std::find(pits.begin(), pits.end(), x) == pits.end())
            stage.m_MapBlocks.push_back(At(block, x, stage.m_nHeight - 1));
}

}  // namespace

cStageData DemoHitsStage() {
    cStageData stage;
    stage.m_szStageName = "Bramble Gate";
    stage.m_nWidth = 40;
    stage.m_nHeight = 15;
    stage.SetHitLevel(1);

    const cBlockRecord brick = Block(kBrick), stone = Block(kStone);
    stage.m_Palette.m_aBlock = {cBlockRecord::NoneEntry(), brick, stone};
    FloorWithPits(stage, brick, {24, 25});
    Row(stage, stone, 16, 17, 11);

    // A bramble that never moves, grown over the start: it stings every
    // 30 frames until the hero walks off it.
    cCharaRecord bramble = Enemy(kCaterpillarPicture);
    bramble.m_nGroup = 1;
    bramble.m_nMaxHP = 9999;
    bramble.m_nPower = 30;
    bramble.m_nScore = 0;
    const cCharaRecord hero = FightingHero(), slime = Slime(10, 0), heavy = Slime(10, 4);
    stage.m_Palette.m_aChara = {cCharaRecord::NoneEntry(), hero, bramble, slime, heavy};
    stage.m_Palette.m_aItem = {cItemRecord::NoneEntry()};

    stage.m_StageCharas.push_back(At(hero, 2, 13));
    stage.m_StageCharas.push_back(At(bramble, 2, 13));
    for (int x : {9, 13, 20}) stage.m_StageCharas.push_back(At(slime, x, 13));
    for (int x : {29, 33}) stage.m_StageCharas.push_back(At(heavy, x, 13));
    return stage;
}

cStageData DemoHitsStage2() {
    cStageData stage;
    stage.m_szStageName = "Thorn Hall";
    stage.m_nWidth = 50;
    stage.m_nHeight = 15;
    stage.SetHitLevel(1);

    const cBlockRecord stone = Block(kStone), plank = Block(kPlank);
    stage.m_Palette.m_aBlock = {cBlockRecord::NoneEntry(), stone, plank};
    FloorWithPits(stage, stone, {18, 19, 36});
    Row(stage, plank, 10, 13, 10);
    Row(stage, plank, 26, 30, 9);

    const cCharaRecord hero = FightingHero(), slime = Slime(20, 0), heavy = Slime(20, 5);
    // A big slime at the end: twice the size, many touches to defeat.
    cCharaRecord king = Slime(40, 5);
    king.m_nGiant = 2;
    king.m_nMaxHP = 8;
    king.m_nScore = 1000;
    stage.m_Palette.m_aChara = {cCharaRecord::NoneEntry(), hero, slime, heavy, king};
    stage.m_Palette.m_aItem = {cItemRecord::NoneEntry()};

    stage.m_StageCharas.push_back(At(hero, 2, 13));
    for (int x : {8, 12, 22, 28}) stage.m_StageCharas.push_back(At(slime, x, x == 12 ? 9 : x == 28 ? 8 : 13));
    for (int x : {15, 33, 40}) stage.m_StageCharas.push_back(At(heavy, x, 13));
    stage.m_StageCharas.push_back(At(king, 45, 12));
    return stage;
}

namespace {

// ---- Flows in data, for the flows stage ------------------------------------

// The hero of the flows stage: Z jumps (once per press), an arrow held walks,
// down, forward, X dashes ahead. It faces right, into the stage.
cCharaRecord KeyFlowHero() {
    cCharaRecord hero = FightingHero();
    hero.m_nFacing = 1;
    hero.m_nImpact = 0;  // the sparring post stays where it is
    hero.m_aFlow = {
        OnKeys(Flow(TRIGGER_ALWAYS, {Jump(6, true)}), {Press({kKeyButton1})}),
        // One group: holding both arrows walks one way only.
        OnKeys(Flow(TRIGGER_ALWAYS, {Walk(kRight, 30, 1)}, 0, kGroupA), {Press({kKeyRight})}, true),
        OnKeys(Flow(TRIGGER_ALWAYS, {Walk(kLeft, 30, 1)}, 0, kGroupA), {Press({kKeyLeft})}, true),
        OnKeys(Flow(TRIGGER_ALWAYS, {NoWait(PlaySound(kExplosionSound)), Walk(kForward, 90, 2)}),
               {Press({kKeyDown}), Press({kKeyRight}, true), Press({kKeyButton2})}, false, 10),
    };
    return hero;
}

// What the crystal teaches the hero: a high jump on C.
cItemRecord Crystal() {
    cItemRecord crystal = Item(kGemPicture, "crystal");
    crystal.m_aCommand = {AddFlowCommand(
        OnKeys(Flow(TRIGGER_ALWAYS, {NoWait(PlaySound(kCoinSound)), Jump(10, true)}), {Press({kKeyButton3})}))};
    return crystal;
}

// A harmless post the hero stands in: it takes a hit every 30 frames and is
// defeated by the second, dropping what it carries.
cCharaRecord SparringPost() {
    cCharaRecord post = Enemy(kCaterpillarPicture);
    post.m_nGroup = 1;
    post.m_nPower = 0;
    post.m_aFlow = {
        Flow(TRIGGER_DAMAGED, {PlaySound(kExplosionSound)}),
        Flow(TRIGGER_IMPACTED, {Walk(kBackward, 20, 1)}),
        Flow(TRIGGER_DIED, {NoWait(PlaySound(kCoinSound)), AddScore(200)}),
        Flow(TRIGGER_CHARA_HIT, {SetCharaVariable(1, 1, 1)}),  // counts the touches
    };
    return post;
}

// The herald on the tower: its "none" flow B chirps and lasts 4 s; the
// before-start flow starts it, and a conductor ends it after 3 s and starts
// it again 2 s later, over and over. A shot silences it for good.
cCharaRecord Herald() {
    cCharaRecord herald = Enemy(kBirdPicture);
    herald.m_nGroup = 1;
    herald.m_aFlow = {
        Flow(TRIGGER_BEFORE_START,
             {NoWait(Command(kCmdStatus2, 0, {0, 2, 1})),  // "向き固定" on
              NoWait(FlowControl(kOpStart, kFlowById, kIdB))}),
        Flow(TRIGGER_NONE, {PlaySound(kCoinSound), Wait(40)}, kIdB),
        Flow(TRIGGER_ALWAYS, {Wait(30), FlowControl(kOpEnd, kFlowById, kIdB), Wait(20),
                              FlowControl(kOpStart, kFlowById, kIdB)}),
        Flow(TRIGGER_SHOT_HIT, {FlowControl(kOpStopForever, kAllOtherFlows)}),
    };
    return herald;
}

// A sentry pacing between two walls: flows A and B, one group, take turns by
// its variable 1; a wall beside it makes it stop a moment and turn back.
cCharaRecord Sentry() {
    cCharaRecord sentry = Enemy(kSlimePicture);
    sentry.m_nGroup = 1;
    sentry.m_aFlow = {
        When(Flow(TRIGGER_ALWAYS, {Walk(kLeft, 10, 15), SetCharaVariable(1, 0, 1)}, kIdA, kGroupA),
             CharaVariableIs(1, 0)),
        When(Flow(TRIGGER_ALWAYS, {Walk(kRight, 10, 15), SetCharaVariable(1, 0, 0)}, kIdB, kGroupA),
             CharaVariableIs(1, 1)),
        Flow(TRIGGER_LEFT_RIGHT, {Command(kCmdStopMove, 3)}),
        Flow(TRIGGER_LEFT, {NoWait(FlowControl(kOpEnd, kFlowById, kIdA)), SetCharaVariable(1, 0, 1)}),
        Flow(TRIGGER_RIGHT, {NoWait(FlowControl(kOpEnd, kFlowById, kIdB)), SetCharaVariable(1, 0, 0)}),
        Flow(TRIGGER_ITEM_HIT, {PlaySound(kCoinSound)}),
    };
    return sentry;
}

// A friendly hopper on the lift: once it stands (variable 1) it waits a
// second and jumps; its block contacts keep count.
cCharaRecord Hopper() {
    cCharaRecord hopper = Enemy(kSlimePicture);
    hopper.m_nGroup = 0;  // the hero's: they never hurt each other
    hopper.m_nPower = 0;
    hopper.m_aFlow = {
        When(Flow(TRIGGER_ALWAYS, {NoWait(SetCharaVariable(1, 0, 0)), Wait(10), Jump(3, false)}),
             CharaVariableIs(1, 1)),
        Flow(TRIGGER_ON_BLOCK_CHARA, {SetCharaVariable(1, 0, 1)}),
        Flow(TRIGGER_DOWN, {SetCharaVariable(1, 0, 1)}),
        Flow(TRIGGER_UP, {PlaySound(kExplosionSound)}),  // bumps its head
        Flow(TRIGGER_UP_DOWN, {SetCharaVariable(2, 1, 1)}),
        Flow(TRIGGER_BLOCK, {SetCharaVariable(3, 1, 1)}),
        Flow(TRIGGER_BLOCK_CHARA_HIT, {SetCharaVariable(4, 1, 1)}),
    };
    return hopper;
}

// A plank that rises under the hero and sinks under anybody else.
cCharaRecord Lift() {
    cCharaRecord lift = Enemy(kPlank);
    lift.m_nGraphicKind = 0;
    lift.m_nGroup = 0;
    lift.m_bBlockChara = 1;
    lift.m_nFlying = 2;
    lift.m_nPower = 0;
    lift.m_nMaxHP = 9999;
    lift.m_nScore = 0;
    lift.m_aFlow = {
        Flow(TRIGGER_RIDDEN_BY_HERO, {Walk(kUp, 15, 0)}),
        Flow(TRIGGER_RIDDEN_BY_CHARA, {Walk(kDown, 5, 0)}),
    };
    return lift;
}

// A lookout high up whose alarm waits for its HP to equal a random number
// from 1000 to 2000: it never does, and asking draws one number a frame.
cCharaRecord Lookout() {
    cCharaRecord lookout = Enemy(kBirdPicture);
    lookout.m_nGroup = 1;
    lookout.m_nFlying = 1;
    lookout.m_aFlow = {When(Flow(TRIGGER_ALWAYS, {PlaySound(kExplosionSound)}), HpIsRandom(1000, 2000))};
    return lookout;
}

}  // namespace

cStageData DemoFlowStage() {
    cStageData stage;
    stage.m_szStageName = "Signal Tower";
    // One screen, so that every character takes part in every frame.
    stage.m_nWidth = 20;
    stage.m_nHeight = 15;
    stage.SetHitLevel(3);

    const cBlockRecord brick = Block(kBrick), stone = Block(kStone);
    stage.m_Palette.m_aBlock = {cBlockRecord::NoneEntry(), brick, stone};
    Row(stage, brick, 0, 19, 14);
    for (int y = 11; y <= 13; ++y) stage.m_MapBlocks.push_back(At(stone, 9, y));  // the tower
    for (int x : {12, 18}) stage.m_MapBlocks.push_back(At(stone, x, 13));      // the sentry's walls

    const cCharaRecord hero = KeyFlowHero(), post = SparringPost(), herald = Herald(), sentry = Sentry(),
                       hopper = Hopper(), lift = Lift(), lookout = Lookout();
    stage.m_Palette.m_aChara = {cCharaRecord::NoneEntry(), hero, post, herald, sentry, hopper, lift, lookout};
    const cItemRecord crystal = Crystal();
    stage.m_Palette.m_aItem = {cItemRecord::NoneEntry(), crystal};
    stage.m_MapItems.push_back(At(crystal, 2, 12));  // carried by the post, not placed

    stage.m_StageCharas.push_back(At(hero, 2, 13));
    cCharaRecord carrier = At(post, 2, 13);
    carrier.m_nItemLink = 0;
    stage.m_StageCharas.push_back(carrier);
    stage.m_StageCharas.push_back(At(herald, 9, 10));
    stage.m_StageCharas.push_back(At(sentry, 15, 13));
    stage.m_StageCharas.push_back(At(lift, 6, 10));
    stage.m_StageCharas.push_back(At(hopper, 6, 9));
    stage.m_StageCharas.push_back(At(lookout, 17, 3));
    return stage;
}

namespace {

// ---- Shots, swords and summons, for the shots stage -------------------------

enum eShotPattern : uint8_t { kRowA = 0, kExplosion = 4 };
constexpr uint8_t kSummonFromStage = 1;  // summonPalette: the stage palette
constexpr uint8_t kToggleBlock = 2;      // blockOp: place where empty, clear where a block stands
constexpr int16_t kSwordType = 1;        // the demo's one sword type

// Eight shots in a ring, flying a second through blocks.
cEdShot Explosion() {
    cEdShot shot;
    shot.m_nPattern = kExplosion;
    shot.m_nPatternCount = 8;
    shot.m_nSpeed = 20;
    shot.m_nBlockMode = 1;
    shot.m_bLifetimeOn = 1;
    shot.m_nValueB = 10;
    shot.m_nPower = 10;
    return shot;
}

// A turret that bursts a ring of shots every second.
cCharaRecord Turret() {
    cCharaRecord turret = Enemy(kBirdPicture);
    turret.m_nGroup = 1;
    turret.m_nFlying = 1;
    turret.m_nMaxHP = 6;
    turret.m_aFlow = {Flow(TRIGGER_ALWAYS, {ShotCommand(kCmdShot, Explosion()), Wait(10)})};
    return turret;
}

// A guard that swings its sword every second and a half.
cCharaRecord SwordGuard() {
    cCharaRecord guard = Enemy(kSlimePicture);
    guard.m_nGroup = 1;
    guard.m_nMaxHP = 4;
    cEdShot sword;
    sword.m_nTrajectory = uint8_t(kSwordType);
    sword.m_nPower = 15;
    sword.m_nImpact = 4;
    guard.m_aFlow = {Flow(TRIGGER_ALWAYS, {ShotCommand(kCmdSword, sword), Wait(15)})};
    return guard;
}

// A summoner that toggles a block in front of it every two seconds and
// calls a slime that lives three seconds.
cCharaRecord Summoner(int16_t blockEntry, int16_t slimeEntry) {
    cCharaRecord summoner = Enemy(kCaterpillarPicture);
    summoner.m_nGroup = 1;
    summoner.m_nMaxHP = 8;
    cEdShot block;
    block.m_nPattern = kRowA;
    block.m_nPatternCount = 1;
    block.m_nSummonPalette = kSummonFromStage;
    block.m_nSummonIndex = blockEntry;
    block.m_nBlockOp = kToggleBlock;
    block.m_bHeroBlocks = 1;
    cEdShot slime = block;
    slime.m_nSummonIndex = slimeEntry;
    slime.m_nBlockOp = 0;
    slime.m_nSummonGroupMode = 1;  // the summoner's group
    slime.m_bLifetimeOn = 1;
    slime.m_nValueB = 30;
    summoner.m_aFlow = {Flow(TRIGGER_ALWAYS, {ShotCommand(kCmdSummonBlock, block), Wait(20),
                                               ShotCommand(kCmdSummonChara, slime), Wait(20)})};
    return summoner;
}

cItemRecord ItemOfMode(int16_t picture, const char* name, int8_t pickup) {
    cItemRecord item = Item(picture, name);
    item.m_nPickup = pickup;
    item.m_bPickupEffect = pickup != 2;
    return item;
}

}  // namespace

cDbSwordType DemoSwordType() {
    cDbSwordType sword;
    sword.m_szName = "swing";
    // A swing from above to the front: two tenths up high, three in front.
    cDbSwordFrame high;
    high.m_nPosKind = 2;
    high.m_nWidth = 24;
    high.m_nHeight = 16;
    high.m_nTime = 2;
    cDbSwordFrame front = high;
    front.m_nPosKind = 0;
    front.m_nTime = 3;
    sword.m_aFrame = {high, front};
    return sword;
}

cStageData DemoShotStage() {
    cStageData stage;
    stage.m_szStageName = "Arrow Yard";
    stage.m_nWidth = 20;
    stage.m_nHeight = 15;
    stage.SetHitLevel(1);

    const cBlockRecord brick = Block(kBrick), stone = Block(kStone), plank = Block(kPlank);
    stage.m_Palette.m_aBlock = {cBlockRecord::NoneEntry(), brick, stone, plank};
    Row(stage, brick, 0, 19, 14);
    Row(stage, stone, 8, 9, 10);

    const cCharaRecord hero = FightingHero(), slime = Slime(10, 0);
    const int16_t slimeEntry = 2, plankEntry = 3;
    stage.m_Palette.m_aChara = {cCharaRecord::NoneEntry(), hero, slime, Turret(), SwordGuard(),
                                Summoner(plankEntry, slimeEntry)};
    const cItemRecord coin = ItemOfMode(kCoinPicture, "coin", 0), heart = ItemOfMode(kHeartPicture, "heart", 1),
                      gem = ItemOfMode(kGemPicture, "gem", 2);
    stage.m_Palette.m_aItem = {cItemRecord::NoneEntry(), coin, heart, gem};
    // The hero drops onto the coin below it; the heart stays where it is
    // taken, the gem is only scenery.
    stage.m_MapItems.push_back(At(coin, 2, 13));
    stage.m_MapItems.push_back(At(heart, 5, 13));
    stage.m_MapItems.push_back(At(gem, 6, 13));

    stage.m_StageCharas.push_back(At(hero, 2, 12));
    stage.m_StageCharas.push_back(At(stage.m_Palette.m_aChara[3], 15, 6));
    stage.m_StageCharas.push_back(At(stage.m_Palette.m_aChara[4], 11, 13));
    stage.m_StageCharas.push_back(At(stage.m_Palette.m_aChara[5], 17, 13));
    return stage;
}
