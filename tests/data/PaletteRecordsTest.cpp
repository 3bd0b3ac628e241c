/*
 * Checks the block, character and item palette records with the same round-trip and version
 * helpers as the flow tests: their byte layout, the upgrades applied when reading older versions,
 * Validate repairs against database sizes and a cRefScope, InheritLink copying from a linked
 * record, and the fixed contents of each NoneEntry. The round-trip lists put NoneEntry at index 0,
 * followed by a record with a few nonzero fields.
 */
#include <gtest/gtest.h>

#include "data/CommandKinds.h"
#include "data/Database.h"
#include "data/PaletteRecords.h"
#include "data/RecordFile.h"

#include "RecordRoundTrip.h"

// Each class gets a negative field, a wide value, a nested list and a string, so a truncation
// anywhere cuts into real data.
TEST(PaletteRecords, EveryClassRoundTripsAndEveryTruncationFails) {
    cVector<cBlockRecord> blocks{cBlockRecord::NoneEntry(), cBlockRecord()};
    blocks[1].m_nX = -3;
    blocks[1].m_nEffectParam = 123456;
    blocks[1].m_aCondition.resize(1);
    blocks[1].m_szText = "wall";
    ExpectRoundTripAndTruncationsFail(blocks);

    cVector<cCharaRecord> charas{cCharaRecord::NoneEntry(), cCharaRecord()};
    charas[1].m_nItemLink = 4;
    charas[1].m_nDefence = -8;
    charas[1].m_aFlow.resize(2);
    charas[1].m_aFlow[1].m_aCommand.resize(1);
    charas[1].m_szName = "hero";
    ExpectRoundTripAndTruncationsFail(charas);

    cVector<cItemRecord> items{cItemRecord::NoneEntry(), cItemRecord()};
    items[1].m_bPickupEffect = 1;
    items[1].m_nPickup = 2;
    items[1].m_aCommand.resize(1);
    items[1].m_aCommand[0].m_nList = kItemCommandList;
    ExpectRoundTripAndTruncationsFail(items);
}

TEST(PaletteRecords, PickupEffectIsStoredBeforePickup) {
    cVector<cItemRecord> items(1);
    items[0].m_bPickupEffect = 0x11;
    items[0].m_nPickup = 0x22;
    const std::vector<uint8_t> bytes = SerializeRecordListFile(items);
    // Version, count, field count, then 1+2+1+1+2+2+2+1+2+1+1+1+2 bytes of the fields before.
    const size_t at = 12 + 19;
    EXPECT_EQ(bytes[at], 0x11);
    EXPECT_EQ(bytes[at + 1], 0x22);
}

TEST(PaletteRecords, CharacterLinkGroupsMoveUpWithEachInsertedGroup) {
    cCharaRecord chara;
    // Thirty flags with values 10 to 39 make every shifted position visible.
    for (int i = 0; i < 30; ++i) chara.m_abFlag.push_back(static_cast<uint8_t>(10 + i));
    // Version 150 goes through all three insertions: at 27, then 24, then 21.
    std::vector<uint8_t> want;
    for (int i = 0; i < 21; ++i) want.push_back(static_cast<uint8_t>(10 + i));
    // Each insertion puts a 1 at its index and moves the later flags up. They are done at 27, 24
    // and then 21, so earlier insertions are not shifted by later ones. The 33 values that result
    // are padded with zeros to 37.
    for (int v : {1, 31, 32, 33, 1, 34, 35, 36, 1, 37, 38, 39, 0, 0, 0, 0}) want.push_back(static_cast<uint8_t>(v));
    EXPECT_EQ(ThroughVersion(chara, 150).m_abFlag.Items(), want);

    // Version 205 only misses the group inserted at 21.
    chara.m_abFlag.resize(37);
    // Only the insertion at 21 applies. Index 20 keeps 30, index 21 gets 1, and 31 moves to index
    // 22. The length stays 37, so the last original flag is dropped and index 36 holds a former
    // zero.
    cCharaRecord back = ThroughVersion(chara, 205);
    ASSERT_EQ(back.m_abFlag.size(), 37u);
    EXPECT_EQ(back.m_abFlag[20], 30);
    EXPECT_EQ(back.m_abFlag[21], 1);
    EXPECT_EQ(back.m_abFlag[22], 31);
    EXPECT_EQ(back.m_abFlag[36], 0);
}

TEST(PaletteRecords, CharacterFieldUpgrades) {
    cCharaRecord chara;
    chara.m_nCharaBoxMode = 2;
    chara.m_nDefence = 9;
    chara.m_nInvincibleTint = 5;
    chara.m_bScrollSync = 1;
    chara.m_nCharaEffectMode = 2;
    // Read from 203: box mode 2 becomes 3, scroll sync is cleared, invincible tint 5 becomes 1,
    // and defence is kept.
    cCharaRecord v203 = ThroughVersion(chara, 203);
    EXPECT_EQ(v203.m_nCharaBoxMode, 3);
    EXPECT_EQ(v203.m_nDefence, 9);
    EXPECT_EQ(v203.m_bScrollSync, 0);
    EXPECT_EQ(v203.m_nInvincibleTint, 1);
    EXPECT_EQ(ThroughVersion(chara, 206).m_nCharaBoxMode, 2);
    // Read from 167: defence, box mode and effect mode are zeroed.
    cCharaRecord v167 = ThroughVersion(chara, 167);
    EXPECT_EQ(v167.m_nDefence, 0);
    EXPECT_EQ(v167.m_nCharaBoxMode, 0);
    EXPECT_EQ(v167.m_nCharaEffectMode, 0);
}

TEST(PaletteRecords, ShotPicturesMoveUpBefore219) {
    cBlockRecord block;
    block.m_nGraphicKind = kShotSheet;
    block.m_nGraphicNo = 119;
    // For blocks showing the shot sheet, graphic 50 read before 219 becomes 51 while 119 is kept.
    // An item with graphic kind 2 is left alone.
    EXPECT_EQ(ThroughVersion(block, 218).m_nGraphicNo, 119);
    block.m_nGraphicNo = 50;
    EXPECT_EQ(ThroughVersion(block, 218).m_nGraphicNo, 51);
    EXPECT_EQ(ThroughVersion(block, 219).m_nGraphicNo, 50);
    cItemRecord item;
    item.m_nGraphicKind = 2;
    item.m_nGraphicNo = 50;
    EXPECT_EQ(ThroughVersion(item, 218).m_nGraphicNo, 50);
}

TEST(PaletteRecords, ValidateRepairsReferences) {
    cDatabase db;
    db.m_aCharaImage.resize(1);  // only the none entry
    db.m_aAnimeSet.resize(2);
    db.m_aCharaEffect.resize(2);
    db.m_aEffect.resize(2);
    db.m_aSound.resize(4);
    // Validate resets references past the end of their database lists; each case below shows the
    // value it is given.
    cRefScope scope{db, {4, 4, 4}, {2, 2, 2}};

    cBlockRecord block = cBlockRecord::NoneEntry();
    block.m_bNoOverwrite = 1;
    block.m_nLinkPalette = kStagePalette;
    block.m_nLinkIndex = 2;
    block.m_nEventPalette = kCommonPalette;
    block.m_nEventIndex = 4;
    cBlockRecord paletteBlock = block;
    // Passing false validates the record as a palette entry: hit, no-overwrite and the link are
    // cleared. Passing true validates a placed block, which also resets the event reference.
    paletteBlock.Validate(scope, false);
    EXPECT_EQ(paletteBlock.m_nHit, 0);
    EXPECT_EQ(paletteBlock.m_bNoOverwrite, 0);
    EXPECT_EQ(paletteBlock.m_nLinkPalette, 0);
    EXPECT_EQ(paletteBlock.m_nLinkIndex, 0);
    EXPECT_EQ(paletteBlock.m_nEventIndex, 4);  // checked on placed blocks only
    block.Validate(scope, true);
    EXPECT_EQ(block.m_nEventPalette, 0);
    EXPECT_EQ(block.m_nEventIndex, 0);

    cCharaRecord chara;
    chara.m_nGraphicKind = 4;
    chara.m_nGraphicNo = 3;
    chara.m_nAnimeSet = -1;
    chara.m_nCharaEffect = 2;
    chara.m_nDeathEffect = 1;
    chara.m_nHitEffect = 5;
    chara.m_nGiant = -2;
    // Anime set -1 becomes 0, chara effect 2 (past two entries) becomes 0, death effect 1 is kept,
    // hit effect 5 becomes 0, and giant -2 becomes 1.
    chara.Validate(scope);
    EXPECT_EQ(chara.m_nGraphicNo, 0);  // not 1: the image database holds only its none entry
    EXPECT_EQ(chara.m_nAnimeSet, 0);
    EXPECT_EQ(chara.m_nCharaEffect, 0);
    EXPECT_EQ(chara.m_nDeathEffect, 1);
    EXPECT_EQ(chara.m_nHitEffect, 0);
    EXPECT_EQ(chara.m_nGiant, 1);
    db.m_aCharaImage.resize(5);
    chara.m_nGraphicNo = 5;
    chara.Validate(scope);
    // With five images (0 to 4), index 5 is past the end and becomes 1, not 0.
    EXPECT_EQ(chara.m_nGraphicNo, 1);

    cItemRecord item;
    item.m_nPickupSound = 4;
    item.m_aCommand.resize(1);
    item.m_aCommand[0].m_nList = kItemCommandList;
    item.m_aCommand[0].m_nKind = kCmdStageClear - kItemKindOffset;
    // Pickup sound 4 is past four sounds and becomes 0, giant becomes 1, and the stage-clear
    // command is padded to nine parameters.
    item.Validate(scope);
    EXPECT_EQ(item.m_nPickupSound, 0);
    EXPECT_EQ(item.m_nGiant, 1);
    EXPECT_EQ(item.m_aCommand[0].m_anParam.size(), 9u);
}

TEST(PaletteRecords, LinkInheritanceCopiesTheFlaggedGroups) {
    cVector<cCharaRecord> common(2);
    common[1].m_szName = "source";
    common[1].m_nMaxHP = 77;
    common[1].m_nGroup = 5;
    cVector<cCharaRecord> stage(1);

    cCharaRecord chara;
    chara.m_abFlag.resize(cCharaRecord::kGroupCount);
    chara.m_abFlag[0] = 1;
    chara.m_abFlag[23] = 1;
    chara.m_abFlag[36] = 1;
    chara.m_nLinkPalette = kCommonPalette;
    chara.m_nLinkIndex = 1;
    chara.m_aFlow.resize(3);
    // Flags 0, 23 and 36 are set. The name and max HP come from the common source, while the group
    // and the flow list do not.
    InheritLink(chara, common, stage);
    EXPECT_EQ(chara.m_szName, "source");
    EXPECT_EQ(chara.m_nMaxHP, 77);
    EXPECT_EQ(chara.m_nGroup, 0);  // group 2 was not flagged
    EXPECT_EQ(chara.m_aFlow.size(), 1u);  // the source has none: one new flow

    chara.m_nLinkPalette = kStagePalette;
    chara.m_nMaxHP = 1;
    // The stage list holds only index 0, so link index 1 is out of range: the link palette becomes
    // kNoPalette and max HP keeps its own value.
    InheritLink(chara, common, stage);
    EXPECT_EQ(chara.m_nLinkPalette, kNoPalette);
    EXPECT_EQ(chara.m_nMaxHP, 1);

    cVector<cItemRecord> items(2);
    items[1].m_aCommand.resize(2);
    cItemRecord item;
    item.m_abFlag.resize(cItemRecord::kGroupCount);
    item.m_abFlag[12] = 1;
    item.m_nLinkPalette = kStagePalette;
    item.m_nLinkIndex = 1;
    // Item flag 12 copies the source's two commands.
    InheritLink(item, items, items);
    EXPECT_EQ(item.m_aCommand.size(), 2u);
}

TEST(PaletteRecords, NoneEntriesHaveTheirFixedContent) {
    // Fixed values every NoneEntry must have: item graphic kind 2 with 13 flags, character max HP
    // 10 with 37 flags, and block pass group 255.
    cItemRecord item = cItemRecord::NoneEntry();
    EXPECT_EQ(item.m_nGraphicKind, 2);
    EXPECT_EQ(item.m_nGraphicNo, 0);
    EXPECT_EQ(item.m_abFlag.size(), 13u);
    cCharaRecord chara = cCharaRecord::NoneEntry();
    EXPECT_EQ(chara.m_nItemLink, 0);
    EXPECT_EQ(chara.m_abFlag.size(), 37u);
    EXPECT_EQ(chara.m_nMaxHP, 10);
    EXPECT_EQ(cBlockRecord::NoneEntry().m_nPassGroup, 255);
}
