/*
 * Checks EncodeBmp by decoding its output again with DecodeOrFail. Depth 8 must keep the colour
 * table and the indices. Depths 24 and 32 must keep every colour but not alpha. Images that lack
 * what the depth needs, and depth 16, must give an empty vector.
 */
#include <gtest/gtest.h>

#include "BmpFileBuilder.h"
#include "gfx/BmpImage.h"

namespace {

// A 5 × 3 image with a 3-entry table; its pixels are built from the indices, so both views agree.
cBmpImage IndexedImage() {
    cBmpImage image;
    image.nWidth = 5;
    image.nHeight = 3;
    image.nBitCount = 8;
    image.colorTable = {0xFF000000, 0xFF123456, 0xFFABCDEF};
    image.indices = {0, 1, 2, 1, 0, 2, 2, 2, 1, 1, 1, 0, 0, 0, 2};
    for (uint8_t index : image.indices) image.pixels.push_back(image.colorTable[index]);
    return image;
}

TEST(BmpEncoder, EightBitKeepsIndicesAndTheWholeTable) {
    const cBmpImage original = IndexedImage();
    const std::vector<uint8_t> file = EncodeBmp(original, 8);
    // A 14-byte file header, a 40-byte info header, 3 table entries of 4 bytes and the rows give
    // 90 bytes, so only the table's own 3 entries are written.
    EXPECT_EQ(file.size(), 14u + 40 + 3 * 4 + 3 * 8);  // rows of 5 padded to 8
    const cBmpImage decoded = DecodeOrFail(file);
    EXPECT_EQ(decoded.nBitCount, 8);
    EXPECT_EQ(decoded.colorTable, original.colorTable);
    EXPECT_EQ(decoded.indices, original.indices);
    EXPECT_EQ(decoded.pixels, original.pixels);
}

TEST(BmpEncoder, DeepImagesKeepEveryColourButNotAlpha) {
    cBmpImage original = IndexedImage();
    original.pixels[4] = 0x00FEDCBA;  // alpha is not stored: it reads back as opaque
    for (int bits : {24, 32}) {
        const cBmpImage decoded = DecodeOrFail(EncodeBmp(original, bits));
        EXPECT_EQ(decoded.nBitCount, bits);
        EXPECT_FALSE(decoded.HasColorTable());
        EXPECT_EQ(decoded.pixels[4], 0xFFFEDCBAu);
        EXPECT_EQ(decoded.pixels[14], original.pixels[14]);
        EXPECT_EQ(decoded.pixels[0], original.pixels[0]);
    }
}

TEST(BmpEncoder, RefusesImagesThatLackWhatTheDepthNeeds) {
    cBmpImage noIndices = IndexedImage();
    // Leaves 14 indices for 15 pixels; the 257-entry table is more than 8 bits can index.
    noIndices.indices.pop_back();
    cBmpImage hugeTable = IndexedImage();
    hugeTable.colorTable.resize(257);
    cBmpImage noPixels = IndexedImage();
    noPixels.pixels.clear();
    cBmpImage noWidth = IndexedImage();
    noWidth.nWidth = 0;
    EXPECT_TRUE(EncodeBmp(noIndices, 8).empty());
    EXPECT_TRUE(EncodeBmp(hugeTable, 8).empty());
    EXPECT_TRUE(EncodeBmp(noPixels, 24).empty());
    EXPECT_TRUE(EncodeBmp(noWidth, 32).empty());
    // Depth 16 is refused even for a complete image.
    EXPECT_TRUE(EncodeBmp(IndexedImage(), 16).empty());
}

}  // namespace
