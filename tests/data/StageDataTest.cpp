/*
 * Tests cStageData: its round trip and trailer, the defaults that old layouts fall back on, the
 * values SetHitLevel derives, and the fixes PrepareForPlay applies before play. SampleStage builds
 * a small stage with nonzero list sizes and a few distinctive values, so round trips can be
 * checked both byte for byte and field by field. ReadStage parses with a test expectation attached
 * to the result.
 */
#include <gtest/gtest.h>

#include "data/Database.h"
#include "data/RecordFile.h"
#include "data/StageData.h"

namespace {

cStageData SampleStage() {
    cStageData stage;
    stage.m_nWidth = 40;
    stage.m_nHeight = 20;
    stage.m_szStageName = "stage";
    stage.m_Palette.m_aBlock.resize(3);
    stage.m_Palette.m_aChara.resize(2);
    // Two item entries: the PrepareForPlay test shrinks this list to one to show it is grown back
    // to two.
    stage.m_Palette.m_aItem.resize(2);
    stage.m_MapBlocks.resize(2);
    stage.m_MapBlocks[1].m_nX = 7;
    stage.m_StageCharas.resize(1);
    stage.m_StageCharas[0].m_nGraphicNo = 1;
    stage.m_StageCharas[0].m_aFlow.resize(1);
    stage.m_MapItems.resize(1);
    stage.m_Texts.resize(2);
    stage.m_Texts[1].m_szText = "memo";
    stage.m_KeepArea[2].m_anDistance[3] = -4;
    return stage;
}

cStageData ReadStage(const std::vector<uint8_t>& bytes) {
    cStageData stage;
    std::string error;
    EXPECT_TRUE(ParseRecordFile(stage, bytes, {}, &error)) << error;
    return stage;
}

}  // namespace

TEST(StageData, RoundTripsByteForByteEndsWithTheTrailerAndTruncationsFail) {
    cStageData stage = SampleStage();
    const std::vector<uint8_t> bytes = SerializeRecordFile(stage);
    ASSERT_GE(bytes.size(), 4u);
    // The file ends with a fixed four-byte trailer.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<uint8_t>{0x15, 0xCD, 0x5B, 0x07}));
    cStageData back = ReadStage(bytes);
    EXPECT_EQ(SerializeRecordFile(back), bytes);
    EXPECT_EQ(back.m_MapBlocks[1].m_nX, 7);
    EXPECT_EQ(back.m_KeepArea[2].m_anDistance[3], -4);
    // Only every seventh length is tried, which still gives many cut points without parsing every
    // prefix of the file.
    for (size_t length = 0; length < bytes.size(); length += 7) {
        cStageData partial;
        EXPECT_FALSE(ParseRecordFile(partial, std::span<const uint8_t>(bytes.data(), length))) << length;
    }
}

TEST(StageData, PaletteEntryZeroIsTheNoneEntryWhateverTheFileHolds) {
    cStageData stage = SampleStage();
    stage.m_Palette.m_aItem[0].m_nGraphicKind = 1;
    stage.m_Palette.m_aItem[0].m_nGraphicNo = 9;
    cStageData back = ReadStage(SerializeRecordFile(stage));
    EXPECT_EQ(back.m_Palette.m_aItem[0].m_nGraphicNo, 9);  // the file's content until made ready for play
    // PrepareForPlay replaces entry 0 with the none entry: kind 2 and number 0 for items, and a
    // max HP of 10 for characters.
    back.PrepareForPlay(cDatabase(), cPalette(), false);
    EXPECT_EQ(back.m_Palette.m_aItem[0].m_nGraphicKind, 2);
    EXPECT_EQ(back.m_Palette.m_aItem[0].m_nGraphicNo, 0);
    EXPECT_EQ(back.m_Palette.m_aChara[0].m_nMaxHP, 10);
}

TEST(StageData, OldLayouts) {
    cStageData stage = SampleStage();
    // Seven genres are set, but version 170 keeps only the first three; the read list is five
    // long, with zeros after them.
    stage.m_abRankGenre.resize(7, 1);
    stage.m_Backgrounds[0].m_dRateX = 0.5;
    stage.m_Backgrounds[0].m_bAutoX = 1;
    stage.m_nHeroFlyCharaBoxW = 3;
    stage.m_nHeroCharaBoxW = 9;

    cStageData v170 = ReadStage(SerializeRecordFile(stage, 170));
    EXPECT_EQ(v170.m_abRankGenre.Items(), (std::vector<int32_t>{1, 1, 1, 0, 0}));
    EXPECT_EQ(v170.m_nHeroFlyCharaBoxW, 3);

    cStageData v60 = ReadStage(SerializeRecordFile(stage, 60));
    // Before version 61 the background rate and auto flag are not stored, so they read as 0.1 and
    // 0. Other fields missing from so old a layout fall back to the values checked below.
    EXPECT_EQ(v60.m_Backgrounds[0].m_dRateX, 0.1);
    EXPECT_EQ(v60.m_Backgrounds[0].m_bAutoX, 0);
    EXPECT_EQ(v60.m_nHeroFlyCharaBoxW, 9);  // before 155 the flying box is the one on foot
    EXPECT_EQ(v60.m_nComBodyH, 30);
    EXPECT_EQ(v60.m_bBgmLoop, 1);
    EXPECT_EQ(v60.m_bStartBanner2, 0);

    cStageData v61 = ReadStage(SerializeRecordFile(stage, 61));
    EXPECT_EQ(v61.m_Backgrounds[0].m_dRateX, 0.5);
    EXPECT_EQ(v61.m_Backgrounds[0].m_bAutoX, 1);
}

TEST(StageData, Version173ReadsTheTrailerWithoutCheckingIt) {
    cStageData stage = SampleStage();
    std::vector<uint8_t> bytes = SerializeRecordFile(stage, 173);
    // At version 173 a damaged trailer byte still parses, but removing a byte fails, because the
    // trailer must still be present.
    bytes.back() = 0;
    ReadStage(bytes);
    bytes.pop_back();
    cStageData partial;
    EXPECT_FALSE(ParseRecordFile(partial, bytes));
    // Before 173 there is no trailer at all.
    EXPECT_EQ(SerializeRecordFile(stage, 172).size() + 4, SerializeRecordFile(stage, 173).size());
}

TEST(StageData, OldKeepAreasStartFromANewStageNotThePreviousFile) {
    cStageData stage = SampleStage();
    stage.m_KeepArea[0].m_abSide[2] = 1;
    // A version 120 file is read into a stage that already holds different keep areas. The result
    // takes a new stage's values, with 0 in area 0 and 1 in area 4, rather than what the stage
    // held before.
    const std::vector<uint8_t> old = SerializeRecordFile(stage, 120);
    cStageData reused = ReadStage(SerializeRecordFile(stage));
    EXPECT_EQ(reused.m_KeepArea[0].m_abSide[2], 1);
    ASSERT_TRUE(ParseRecordFile(reused, old));
    EXPECT_EQ(reused.m_KeepArea[0].m_abSide[2], 0);
    EXPECT_EQ(reused.m_KeepArea[4].m_abSide[2], 1);
}

TEST(StageData, HitLevelDerivesTheSubSteps) {
    struct CASE {
        int nLevel, nWantLevel, nSteps;
        double dCap, dCapStep;
    } cases[] = {
        {10, 10, 10, 60, 6}, {13, 13, 3, 60, 20}, {15, 15, 5, 60, 12}, {1, 1, 1, 6, 6},
        {0, 1, 1, 6, 6},     {-5, 1, 1, 6, 6},    {1000000, 19, 9, 60, 60.0 / 9},
    };
    for (const CASE& c : cases) {
        cStageData stage;
        stage.SetHitLevel(c.nLevel);
        EXPECT_EQ(stage.m_nHitLevel, c.nWantLevel) << c.nLevel;
        EXPECT_EQ(stage.m_nSubSteps, c.nSteps) << c.nLevel;
        EXPECT_EQ(stage.m_nFallLimit, 8 * c.nSteps) << c.nLevel;
        EXPECT_DOUBLE_EQ(stage.m_dSpeedCap, c.dCap) << c.nLevel;
        EXPECT_DOUBLE_EQ(stage.m_dSpeedCapStep, c.dCapStep) << c.nLevel;
        EXPECT_DOUBLE_EQ(stage.m_dGravityStep, 0.4 / (c.nSteps * c.nSteps)) << c.nLevel;
    }
}

TEST(StageData, PrepareForPlayFixesTheStage) {
    cDatabase db;
    db.m_aBgm.resize(2);
    cPalette common;
    common.m_aChara.resize(3);
    common.m_aChara[2].m_nMaxHP = 55;

    cStageData stage = SampleStage();
    // Both limits lie beyond the 40 × 20 stage; PrepareForPlay brings them to 20 and 19.
    stage.m_nLimitLeft = 100;
    stage.m_nLimitBottom = 100;
    // Only indices 0 and 1 exist in a database with two BGM entries, so 2 falls back to 0.
    stage.m_nBgm = 2;
    stage.m_nHitLevel = 15;
    // The stored sub-step count is ignored and recomputed from hit level 15, giving 5.
    stage.m_nSubSteps = 99;
    stage.m_Palette.m_aItem.resize(1);
    // Test-only flows are removed for play.
    stage.m_StageCharas[0].m_aFlow[0].m_bTestOnly = 1;
    stage.m_StageCharas[0].m_abFlag.resize(cCharaRecord::kGroupCount);
    stage.m_StageCharas[0].m_abFlag[23] = 1;
    // The character links to entry 2 of the common palette and takes its max HP of 55 from there.
    stage.m_StageCharas[0].m_nLinkPalette = kCommonPalette;
    stage.m_StageCharas[0].m_nLinkIndex = 2;

    stage.PrepareForPlay(db, common, false);
    EXPECT_EQ(stage.m_nLimitLeft, 20);
    EXPECT_EQ(stage.m_nLimitBottom, 19);
    EXPECT_EQ(stage.m_nBgm, 0);
    EXPECT_EQ(stage.m_nSubSteps, 5);
    EXPECT_EQ(stage.m_Palette.m_aItem.size(), 2u);
    EXPECT_TRUE(stage.m_StageCharas[0].m_aFlow.empty());
    EXPECT_EQ(stage.m_StageCharas[0].m_nMaxHP, 55);
    EXPECT_EQ(stage.m_Palette.m_aBlock[0].m_nHit, 0);
}

TEST(StageData, TheHeroIsTheFirstDrawnPlayerCharacter) {
    cStageData stage;
    EXPECT_EQ(stage.FindHero(), nullptr);
    stage.m_StageCharas.resize(3);
    // Entry 0 has no graphic and entry 1 is computer-driven, so neither can be the hero.
    stage.m_StageCharas[0].m_bComputer = 0;  // no graphic: an empty entry
    stage.m_StageCharas[1].m_nGraphicNo = 4;
    stage.m_StageCharas[1].m_bComputer = 1;
    EXPECT_EQ(stage.FindHero(), nullptr);
    stage.m_StageCharas[2].m_nGraphicNo = 4;
    EXPECT_EQ(stage.FindHero(), &stage.m_StageCharas[2]);
}
