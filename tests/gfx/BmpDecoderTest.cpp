#include <gtest/gtest.h>

#include "BmpFileBuilder.h"
#include "gfx/BmpImage.h"

namespace {

// Channels of 0 and 255 only, so every depth down to 4 bits a channel holds them exactly.
const std::vector<uint32_t> kEightColors = {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00,
                                            0xFF0000FF, 0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00};

// 9 x 5: an odd width exercises row padding at every depth; even rows hold
// runs (RLE encoded runs), odd rows neighbours that all differ (RLE literals).
cTestPicture MakePicture(int colorCount) {
    cTestPicture picture{9, 5, std::vector<uint32_t>(kEightColors.begin(), kEightColors.begin() + colorCount), {}};
    for (int y = 0; y < picture.nHeight; ++y)
        for (int x = 0; x < picture.nWidth; ++x)
            picture.indices.push_back(uint8_t((y % 2 == 0 ? x / 3 + y : x * 3 + y) % colorCount));
    return picture;
}

const std::array<uint32_t, 3> k565 = {0xF800, 0x07E0, 0x001F};
const std::array<uint32_t, 3> k444 = {0x0F00, 0x00F0, 0x000F};
const std::array<uint32_t, 3> kBgrx32 = {0x0000FF00, 0x00FF0000, 0xFF000000};
const std::array<uint32_t, 3> kRgb32 = {0x00FF0000, 0x0000FF00, 0x000000FF};

const cTestLayout kLayouts[] = {
    {.szName = "Core1", .dwHeaderSize = 12, .nBits = 1},
    {.szName = "Core4", .dwHeaderSize = 12, .nBits = 4},
    {.szName = "Core8", .dwHeaderSize = 12, .nBits = 8},
    {.szName = "Core24", .dwHeaderSize = 12, .nBits = 24},
    {.szName = "Info1", .nBits = 1},
    {.szName = "Info1TopDown", .nBits = 1, .topDown = true},
    {.szName = "Info4", .nBits = 4},
    {.szName = "Info4ShortTable", .nBits = 4, .dwColorsUsed = 8},
    {.szName = "Info8", .nBits = 8},
    {.szName = "Info8ShortTable", .nBits = 8, .dwColorsUsed = 8},
    {.szName = "Info8TopDown", .nBits = 8, .topDown = true},
    {.szName = "Info16Default555", .nBits = 16},
    {.szName = "Info16Masks565", .nBits = 16, .dwCompression = 3, .masks = k565},
    {.szName = "Info16Masks444", .nBits = 16, .dwCompression = 3, .masks = k444},
    {.szName = "Info16TopDown", .nBits = 16, .topDown = true},
    {.szName = "Info24", .nBits = 24},
    {.szName = "Info24TopDown", .nBits = 24, .topDown = true},
    {.szName = "Info32", .nBits = 32},
    {.szName = "Info32TopDown", .nBits = 32, .topDown = true},
    {.szName = "Info32MasksSwapped", .nBits = 32, .dwCompression = 3, .masks = kBgrx32},
    {.szName = "Rle8", .nBits = 8, .dwCompression = 1},
    {.szName = "Rle8ShortTable", .nBits = 8, .dwCompression = 1, .dwColorsUsed = 8},
    {.szName = "Rle4", .nBits = 4, .dwCompression = 2},
    {.szName = "V2Masks565", .dwHeaderSize = 52, .nBits = 16, .dwCompression = 3, .masks = k565},
    {.szName = "V3Masks32", .dwHeaderSize = 56, .nBits = 32, .dwCompression = 3, .masks = kBgrx32},
    {.szName = "V4Info24", .dwHeaderSize = 108, .nBits = 24, .masks = kBgrx32},
    {.szName = "V4Masks32", .dwHeaderSize = 108, .nBits = 32, .dwCompression = 3, .masks = kRgb32},
    // Masks stored in a header without bit-field compression are not used.
    {.szName = "V5Info16IgnoresMasks", .dwHeaderSize = 124, .nBits = 16, .masks = k565},
    {.szName = "V5Info8", .dwHeaderSize = 124, .nBits = 8, .dwColorsUsed = 8},
    {.szName = "V5Rle4", .dwHeaderSize = 124, .nBits = 4, .dwCompression = 2},
    {.szName = "V5Masks16", .dwHeaderSize = 124, .nBits = 16, .dwCompression = 3, .masks = k444},
};

class BmpLayouts : public testing::TestWithParam<cTestLayout> {};

TEST_P(BmpLayouts, DecodeToTheSamePixels) {
    const cTestLayout& layout = GetParam();
    const cTestPicture picture = MakePicture(layout.nBits == 1 ? 2 : 8);
    const std::vector<uint8_t> file = BuildBmpFile(layout, picture);

    cBmpImage image;
    std::string reason;
    ASSERT_TRUE(DecodeBmp(file, image, reason)) << reason;
    EXPECT_EQ(image.nWidth, 9);
    EXPECT_EQ(image.nHeight, 5);
    EXPECT_EQ(image.nBitCount, layout.nBits);
    EXPECT_EQ(image.pixels, picture.Pixels());
    if (layout.nBits <= 8) {
        EXPECT_EQ(image.indices, picture.indices);
        size_t tableSize = layout.dwColorsUsed ? layout.dwColorsUsed : size_t(1) << layout.nBits;
        ASSERT_EQ(image.colorTable.size(), tableSize);
        EXPECT_TRUE(std::equal(picture.palette.begin(), picture.palette.end(), image.colorTable.begin()));
    } else {
        EXPECT_FALSE(image.HasColorTable());
        EXPECT_TRUE(image.indices.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(EverySupportedLayout, BmpLayouts, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<cTestLayout>& info) { return info.param.szName; });

// Written out by hand so that the builder and the decoder cannot share a mistake.
TEST(BmpDecoder, ReadsAHandWrittenBottomUpFile) {
    const std::vector<uint8_t> file = {
        'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,      // file header, pixels at 54
        40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,    // 2 x 2, 24 bits
        0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,     // uncompressed
        0, 0, 0, 0, 0, 0, 0, 0,                              //
        0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0, 0,            // bottom row, blue first
        0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0, 0,            // top row
    };
    const cBmpImage image = DecodeOrFail(file);
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFF131211, 0xFF161514, 0xFF030201, 0xFF060504}));
}

TEST(BmpDecoder, ScalesBitFieldChannelsWithRounding) {
    cTestPicture unused{3, 1, {0xFF000000}, {0, 0, 0}};
    std::vector<uint8_t> file555 = BuildBmpFile({.nBits = 16}, unused);
    const size_t pixels555 = file555.size() - 8;
    PatchU16(file555, pixels555 + 0, 0x4210);  // 16, 16, 16 of 31
    PatchU16(file555, pixels555 + 2, 0x7FFF);
    PatchU16(file555, pixels555 + 4, 0x0001);
    EXPECT_EQ(DecodeOrFail(file555).pixels, (std::vector<uint32_t>{0xFF848484, 0xFFFFFFFF, 0xFF000008}));

    std::vector<uint8_t> file565 = BuildBmpFile({.nBits = 16, .dwCompression = 3, .masks = k565}, unused);
    const size_t pixels565 = file565.size() - 8;
    PatchU16(file565, pixels565 + 0, 0x07E0);
    PatchU16(file565, pixels565 + 2, 0x0020);  // green 1 of 63
    PatchU16(file565, pixels565 + 4, 0x8000);  // red 16 of 31
    EXPECT_EQ(DecodeOrFail(file565).pixels, (std::vector<uint32_t>{0xFF00FF00, 0xFF000400, 0xFF840000}));
}

TEST(BmpDecoder, RleDeltasSkipPixelsAndKeepsIndicesPastTheTable) {
    // 4 x 3, rows counted from the bottom: a run of two 1s, a delta to (3, 1),
    // one 5 (past the two-entry table), then the end of the bitmap.
    const cBmpImage image = DecodeOrFail(BuildRleFile(4, 3, 8, {2, 1, 0, 2, 1, 1, 1, 5, 0, 1}));
    EXPECT_EQ(image.indices, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 5, 1, 1, 0, 0}));
    EXPECT_EQ(image.pixels[7], 0xFF000000u);  // index 5: opaque black
    EXPECT_EQ(image.pixels[8], 0xFFFFFFFFu);
    EXPECT_EQ(image.pixels[0], 0xFF000000u);  // skipped: index 0
}

TEST(BmpDecoder, Rle4LiteralsTakeHighNibblesFirst) {
    // Five literal nibbles (three bytes, padded to four), then a run of three alternating 6 and 7.
    const cBmpImage image = DecodeOrFail(BuildRleFile(8, 1, 4, {0, 5, 0x12, 0x34, 0x50, 0, 3, 0x67, 0, 1}));
    EXPECT_EQ(image.indices, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 6}));
}

TEST(BmpDecoder, AcceptsWhatCommonWritersLeaveOut) {
    // An RLE stream that ends after its last row without the end marker.
    EXPECT_EQ(DecodeOrFail(BuildRleFile(2, 1, 8, {2, 1, 0, 0})).indices, (std::vector<uint8_t>{1, 1}));

    // No padding after the last row of the file (the top row).
    cTestPicture picture{3, 2, {0xFF102030, 0xFF405060}, {0, 1, 0, 1, 0, 1}};
    std::vector<uint8_t> unpadded = BuildBmpFile({.nBits = 24}, picture);
    unpadded.resize(unpadded.size() - 3);
    EXPECT_EQ(DecodeOrFail(unpadded).pixels, picture.Pixels());

    // No pixel data offset: the pixels follow the colour table.
    std::vector<uint8_t> noOffset = BuildBmpFile({.nBits = 8, .dwColorsUsed = 2}, picture);
    PatchU32(noOffset, 10, 0);
    EXPECT_EQ(DecodeOrFail(noOffset).pixels, picture.Pixels());

    // An implied 256-entry table that the pixel data offset cuts to two entries.
    std::vector<uint8_t> shortTable = noOffset;
    PatchU32(shortTable, 10, 14 + 40 + 2 * 4);
    PatchU32(shortTable, 46, 0);
    const cBmpImage image = DecodeOrFail(shortTable);
    EXPECT_EQ(image.colorTable, picture.palette);
    EXPECT_EQ(image.pixels, picture.Pixels());
}

TEST(BmpDecoder, ReadBmpInfoReportsSizeAndRowOrder) {
    const cTestPicture picture = MakePicture(8);
    cBmpInfo info;
    std::string reason;
    ASSERT_TRUE(ReadBmpInfo(BuildBmpFile({.nBits = 4, .topDown = true}, picture), info, reason)) << reason;
    EXPECT_EQ(info.nWidth, 9);
    EXPECT_EQ(info.nHeight, 5);
    EXPECT_EQ(info.nBitCount, 4);
    EXPECT_TRUE(info.topDown);
}

}  // namespace
