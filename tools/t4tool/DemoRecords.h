#pragma once
// Small makers of the palette records and placements the demo stages are
// built from, and the picture and sound numbers they draw on.
#include <cstdint>

#include "data/StageData.h"

// Picture numbers of the demo sheets (DemoSheets.h).
enum eBlockPicture : int16_t { kBrick = 1, kGrass = 2, kStone = 3, kDirt = 4, kPlank = 5, kCoinBlock = 6 };
enum eCharaPicture : int16_t { kHeroPicture = 1, kSlimePicture = 2, kBirdPicture = 3, kCaterpillarPicture = 4 };
enum eItemPicture : int16_t { kCoinPicture = 1, kHeartPicture = 2, kGemPicture = 3 };
inline constexpr int8_t kItemSheet = 2;
// Sound records (DemoSound.cpp).
inline constexpr int16_t kCoinSound = 1;
inline constexpr int16_t kExplosionSound = 2;
// Bgm records (DemoSound.cpp): the title tune as Ogg Vorbis and as MIDI.
inline constexpr int32_t kTuneMusic = 1;
inline constexpr int32_t kTuneMidiMusic = 2;

// A solid block drawn with the picture.
cBlockRecord Block(int16_t picture);
// A computer character worth 100 points that two touches defeat.
cCharaRecord Enemy(int16_t picture);
// An item of the item sheet that rings the coin sound when taken.
cItemRecord Item(int16_t picture, const char* name);
// The player's character, drawn with the hero picture.
cCharaRecord Hero();
// The hits series' hero: 100 HP and a light touch that knocks enemies away.
cCharaRecord FightingHero();
// The fighting hero facing right, walking by acceleration while an arrow
// is held and turning on an arrow's press: its facing is fixed, so the
// walk alone never turns it.
cCharaRecord WalkingHero();

// The record placed on block (x, y).
template <class T>
T At(T record, int x, int y) {
    record.m_nX = int16_t(x);
    record.m_nY = int16_t(y);
    return record;
}

// Blocks of one kind from column x0 to x1 (inclusive) on row y.
void Row(cStageData& stage, const cBlockRecord& block, int x0, int x1, int y);

// A one-screen stage (20 x 15 blocks, hit level 1) under the demo's sky,
// with the grass and stone blocks in its palette.
cStageData SkyScreenStage(const char* name);
