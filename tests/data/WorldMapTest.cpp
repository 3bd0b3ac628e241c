/*
 * Checks world maps and the common palette. World maps must round-trip their cells and points,
 * with one field stored only from version 209. The row pitch is rounded up to a power of two,
 * SetSize keeps the overlapping cells and refuses bad sizes, and PrepareAfterLoad checks sizes and
 * clamps or drops what lies outside the map. A loaded common palette is filled in by
 * PrepareAfterLoad, and CommonPaletteForStage adjusts a copy per stage while the source stays as
 * loaded.
 */
#include <gtest/gtest.h>

#include "RecordRoundTrip.h"
#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/WorldMap.h"

TEST(WorldMap, RoundTripsAndTruncationsFail) {
    cVector<cWorldMap> maps(1);
    cWorldMap& map = maps[0];
    map.SetCell(19, 14, 7);
    map.m_aPoint.resize(1);
    map.m_aPoint[0].m_aEntry.resize(2);
    map.m_aPoint[0].m_aEntry[1].m_nRequiredTotal = 500;
    map.m_aPoint2.resize(1);
    ExpectRoundTripAndTruncationsFail(maps);
    // The required total comes back 0 through version 208 and 500 through 209, so the field
    // survives only from 209.
    EXPECT_EQ(ThroughVersion(map, 208).m_aPoint[0].m_aEntry[1].m_nRequiredTotal, 0);
    EXPECT_EQ(ThroughVersion(map, 209).m_aPoint[0].m_aEntry[1].m_nRequiredTotal, 500);
}

TEST(WorldMap, PitchIsTheSmallestPowerOfTwoNotBelowTheWidth) {
    cWorldMap map;
    // The default map is 15 rows of 32 cells, the pitch for its width of 20.
    EXPECT_EQ(map.m_nPitch, 32);
    EXPECT_EQ(map.m_anCell.size(), 15u * 32u);
    struct CASE {
        int nWidth, nPitch, nShift;
    } cases[] = {{1, 1, 0}, {2, 2, 1}, {20, 32, 5}, {21, 32, 5}, {32, 32, 5}, {33, 64, 6}};
    for (const CASE& c : cases) {
        ASSERT_TRUE(map.SetSize(c.nWidth, 4)) << c.nWidth;
        EXPECT_EQ(map.m_nPitch, c.nPitch) << c.nWidth;
        EXPECT_EQ(map.m_nPitchShift, c.nShift) << c.nWidth;
    }
}

TEST(WorldMap, SetSizeKeepsTheCellsInsideBothSizesAndRefusesBadSizes) {
    cWorldMap map;
    map.SetCell(3, 2, 5);
    map.SetCell(19, 0, 6);
    ASSERT_TRUE(map.SetSize(40, 3));
    // Cells are stored row-major with the pitch as the row stride; at width 40 the pitch is 64, so
    // cell (3, 2) sits at 2 * 64 + 3 = 131.
    EXPECT_EQ(map.m_anCell[2 * 64 + 3], 5);
    EXPECT_EQ(map.Cell(19, 0), 6);
    ASSERT_TRUE(map.SetSize(10, 3));
    EXPECT_EQ(map.Cell(3, 2), 5);
    // Zero, negative and oversized sizes are refused, and a refused size leaves the map at its
    // last width of 10.
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-3, 5}, {1 << 30, 2}, {5000, 5000}}) {
        EXPECT_FALSE(map.SetSize(w, h)) << w << " " << h;
        EXPECT_EQ(map.m_nWidth, 10);
    }
}

TEST(WorldMap, PrepareAfterLoadRejectsUnusableSizesAndDropsOutsidePoints) {
    cWorldMap map;
    map.m_nStartX = 30;
    map.m_aPoint.resize(3);
    map.m_aPoint[0].m_nX = 25;  // outside the 20-wide map
    map.m_aPoint[1].m_nX = 19;
    map.m_aPoint[2].m_nY = -1;
    map.m_aPoint2.resize(1);
    map.m_aPoint2[0].m_nX = 99;  // the second list is kept as read
    std::string error;
    // The start x of 30 is clamped to 19, the last column, and points at x 25 and y -1 are
    // dropped.
    ASSERT_TRUE(map.PrepareAfterLoad(error));
    EXPECT_EQ(map.m_nStartX, 19);
    ASSERT_EQ(map.m_aPoint.size(), 1u);
    EXPECT_EQ(map.m_aPoint[0].m_nX, 19);
    EXPECT_EQ(map.m_aPoint2.size(), 1u);
    EXPECT_EQ(map.PointAt(19, 0), &map.m_aPoint[0]);

    struct CASE {
        int nWidth, nHeight, nPitch, nShift;
    } bad[] = {{-1, 15, 32, 5}, {20, 0, 32, 5}, {40, 15, 32, 5}, {20, 15, 32, 6}, {20, 1 << 30, 32, 5},
               {20, 15, 1 << 31, 31}};
    for (const CASE& c : bad) {
        cWorldMap loaded;
        loaded.m_nWidth = c.nWidth;
        loaded.m_nHeight = c.nHeight;
        loaded.m_nPitch = c.nPitch;
        loaded.m_nPitchShift = c.nShift;
        EXPECT_FALSE(loaded.PrepareAfterLoad(error)) << c.nWidth << " " << c.nHeight;
    }
    cWorldMap shortCells;
    shortCells.m_anCell.resize(3);
    // A cell array shorter than the map is accepted, and the missing cells read as 0.
    ASSERT_TRUE(shortCells.PrepareAfterLoad(error));
    EXPECT_EQ(shortCells.Cell(19, 14), 0);
}

TEST(CommonPalette, LoadedPaletteStaysPristineAndEachStageValidatesACopy) {
    cVector<cCommonPalette> files(1);
    cPalette& palette = files[0].m_Palette;
    palette.m_aChara.resize(3);
    palette.m_aChara[2].m_abFlag.resize(37, 1);
    palette.m_aChara[2].m_aFlow.resize(1);
    palette.m_aChara[2].m_aFlow[0].m_aCommand.resize(1);
    cEdCommand& summon = palette.m_aChara[2].m_aFlow[0].m_aCommand[0];
    summon.m_nKind = 14;  // "キャラ召喚"
    summon.m_pShot = std::make_shared<cEdShot>();
    summon.m_pShot->m_nSummonPalette = 1;  // the stage palette
    summon.m_pShot->m_nSummonIndex = 4;
    ExpectRoundTripAndTruncationsFail(files);

    // PrepareAfterLoad works on a copy, so files keeps the round-tripped palette.
    cCommonPalette common = files[0];
    common.PrepareAfterLoad();
    EXPECT_EQ(common.m_Palette.m_aBlock.size(), 2u);
    EXPECT_EQ(common.m_Palette.m_aItem[0].m_nGraphicKind, 2);
    // The flags were all set to 1 before loading, but PrepareAfterLoad leaves flag 5 at 0.
    EXPECT_EQ(common.m_Palette.m_aChara[2].m_abFlag[5], 0);

    cDatabase db;
    // With stage sizes {2, 2, 2} the summon index 4 comes back as 1, while {9, 9, 9} leaves it at
    // 4; both adjust their returned copy.
    cPalette small = CommonPaletteForStage(common.m_Palette, db, {2, 2, 2}, false);
    EXPECT_EQ(small.m_aChara[2].m_aFlow[0].m_aCommand[0].m_pShot->m_nSummonIndex, 1);
    cPalette large = CommonPaletteForStage(common.m_Palette, db, {9, 9, 9}, false);
    EXPECT_EQ(large.m_aChara[2].m_aFlow[0].m_aCommand[0].m_pShot->m_nSummonIndex, 4);
}
