#pragma once
// The stages of the demo project.
#include "data/DatabaseRecords.h"
#include "data/StageData.h"

#include <vector>

// c01-1: 20 x 15 blocks, a brick floor along row 14 and the hero on block
// (2, 12); everything else as a new stage has it.
cStageData DemoFirstStage();

// c02-1, the scrolling stage: 60 x 20 blocks, grass floor (rows 18, 19) and
// platforms, a sky layer and a self-moving cloud layer behind the map,
// horizontal auto-scroll (1 dot a frame) between the limits 0 and 50, a
// 90 s time limit, the hero on block (2, 17), enemies of group 1 (one of
// them in three parts, one carrying a gem) and coins to pick up.
cStageData DemoScrollingStage();

// c03-1, the terrain stage (hit level 1): a floor with a pit, a wall, a
// ceiling, a deadly block, a block the hero's group passes, a block that
// appears by its condition, a spring, conveyors both ways, a slow floor, a
// jump-ban floor, an event floor that gives a coin, and a block-character
// plank over the pit.
cStageData DemoTerrainStage();

// c05-1, the movement stage (hit level 1, 60 x 15 blocks, horizontal
// auto-scroll to the last screen): a hero who walks by acceleration on the
// arrows, turns on their press and jumps on Z, and one computer character
// for each movement command: a ledge walker on a platform, a circling
// bird, a charger and a delayed follower aiming at the hero, a caterpillar
// that keeps up with the view, a hopper, one that warps to and fro and one
// that warps to screen points and rides along.
cStageData DemoMoveStage();

// c06-1, the commands stage (hit level 1, 40 x 15 blocks): coins that add
// to the score by code ("コードの実行") and by status operations, each
// counting itself in common variable 1 and showing the count in a message
// ("#C1"); a switch that rings and changes the music; a power-up that
// dresses the hero in gold and makes it giant for five seconds; a slime
// that charges at the nearest of the hero's group (the hero or a decoy
// caterpillar); a gem at the road's end that clears the stage. The hero
// (100 HP) walks on the arrows and jumps on C; Z runs code that adds 10 to
// the score and takes 7 HP, X clears the stage.
cStageData DemoCommandStage();

// c09-1 and c09-2, the hits series (hit level 1): a hero of 100 HP who
// defeats and knocks back slimes by touch; c09-1 starts it on a bramble
// that stings every 30 frames; c09-2 ends with a giant slime.
cStageData DemoHitsStage();
cStageData DemoHitsStage2();

// c04-1, the flows stage (hit level 3): a hero who jumps on Z (edge), walks
// while an arrow is held (hold), dashes on down, forward, X (three steps)
// and learns a high jump on C from the crystal a sparring post drops when it
// is defeated; enemies whose flows cover every trigger kind: a herald whose
// before-start flow starts its "none" flow, which a conductor flow stops and
// starts again; a sentry that paces by two "常時" flows of one group; a
// hopper on a lift that answers being ridden; a lookout whose one "常時"
// flow compares with a random number that never matches, so the stage's
// random generator moves exactly once a frame.
cStageData DemoFlowStage();

// c10-1, the shots stage (hit level 1): a turret bursting a ring of eight
// shots every second, a sword guard, a summoner that toggles a plank and
// calls slimes that live three seconds, and items of the three pick-up
// modes (a coin the hero drops onto at the start, a heart that stays, a
// gem that is scenery).
cStageData DemoShotStage();
// The demo's one sword type: a swing from above to the front.
cDbSwordType DemoSwordType();

// c11-1, the status stage (hit level 1, one screen): a 30-second time limit
// whose warning sounds from 20 seconds on, the status bar, a hero whose
// jumps on Z cost SP, two slimes pacing across its road and a bird that
// swoops at it every few seconds, so that its HP gauges move.
cStageData DemoStatusStage();
// AnimeSet entry kDemoHeroAnimeSet: the hero standing (blinking now and
// then), walking, and in the air.
inline constexpr int16_t kDemoHeroAnimeSet = 1;
cDbAnimeSet DemoHeroAnimeSet();

// c08-1, the messages stage (hit level 1, one screen): a welcome talk of two
// windows read with Z while the game stands still, then a board shown for
// three seconds and a white flash; a signpost slime whose window counts the
// coins (refreshed twice a second); coins that rise over the hero when
// taken; X makes the hero sparkle, C turns the cloud layer on and off.
cStageData DemoMessageStage();
// Effect entry kDemoSparkleEffect and Picture entry kDemoWelcomeBoard.
inline constexpr int32_t kDemoSparkleEffect = 1;
inline constexpr int32_t kDemoWelcomeBoard = 1;
cDbEffect DemoSparkleEffect();
cDbPicture DemoWelcomePicture();

// c07-1, the effects stage (hit level 1, one screen): sixteen harmless
// characters, one for each kind of character effect, playing it forth and
// back for ever, and a hero who walks and jumps seeing only a disc ahead.
cStageData DemoEffectStage();
// One ScrEffect and one CharaEffect entry for each kind, in kind order.
std::vector<cDbScrEffect> DemoScreenEffects();
std::vector<cDbCharaEffect> DemoCharaEffects();
