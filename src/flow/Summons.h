#pragma once
// Blocks, characters and items that commands bring into the stage, laid
// out by the command's shot pattern (its step 0, at 1 dot per frame):
// blocks change the map cells under the pattern's positions, characters
// join the stage after the summoner's flows, items at once.
class cStageWorld;
class cStageRules;
class cChara;
class cEdShot;

enum eSummonKind : int { SUMMON_BLOCK = 0, SUMMON_CHARA = 1, SUMMON_ITEM = 2 };

// The block operations of a block summon.
enum eBlockOp : int {
    BLOCK_PLACE = 0,   // "ブロックを召喚"
    BLOCK_ERASE = 1,   // "ブロックを消す"
    BLOCK_TOGGLE = 2,  // "ブロックがなければ召喚、ブロックがあれば消す"
};

// Summons the palette entry the settings name (summonPalette 0 common,
// 1 stage; summonIndex) for owner, whose flow captured nInputDir. False,
// with nothing done, when the entry does not exist or, for a character, is
// not a computer character.
bool EmitSummon(cStageWorld& world, cStageRules& rules, cChara& owner, int nInputDir, const cEdShot& def,
                eSummonKind kind);
