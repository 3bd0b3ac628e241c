/*
 * Checks the truncating channel scaling rule, pixel formats derived from channel masks, and
 * conversion between ARGB values, pixels and the two 16-bit formats.
 */
#include <gtest/gtest.h>

#include "gfx/PixelFormat.h"

namespace {

TEST(PixelFormat, ScalingTruncatesBothWays) {
    EXPECT_EQ(ScaleFromByte(255, 31), 31u);
    EXPECT_EQ(ScaleFromByte(254, 31), 30u);  // 254 * 31 / 255 = 30.88
    EXPECT_EQ(ScaleFromByte(8, 31), 0u);
    // 132 * 63 / 255 = 32.6, truncated to 32.
    EXPECT_EQ(ScaleFromByte(132, 63), 32u);
    EXPECT_EQ(ScaleToByte(16, 31), 131u);    // 16 * 255 / 31 = 131.6
    // A one-bit channel that is set scales to a full byte.
    EXPECT_EQ(ScaleToByte(1, 1), 255u);
    EXPECT_EQ(ScaleFromByte(200, 0), 0u);    // a missing channel
}

TEST(PixelFormat, MasksGiveShiftAndMaximum) {
    EXPECT_EQ(PixelFormatFromMasks(0xF800, 0x07E0, 0x001F, 0), pixelformat::kR5G6B5);
    EXPECT_EQ(PixelFormatFromMasks(0x7C00, 0x03E0, 0x001F, 0x8000), pixelformat::kA1R5G5B5);
    EXPECT_EQ(PixelFormatFromMasks(0xFF0000, 0xFF00, 0xFF, 0xFF000000), pixelformat::kA8R8G8B8);
}

TEST(PixelFormat, ArgbAndPixelsConvertByTheScalingRule) {
    EXPECT_EQ(ArgbToPixel(pixelformat::kR5G6B5, 0xFFFF8040), (31u << 11) | (31u << 5) | 7u);  // 128 * 63 / 255 = 31.6
    EXPECT_EQ(ArgbToPixel(pixelformat::kA1R5G5B5, 0xFF00FF00), 0x8000u | (31u << 5));
    EXPECT_EQ(ArgbToPixel(pixelformat::kA1R5G5B5, 0x7F00FF00), 31u << 5);  // alpha below 255 is 0 bits
    // Red 16 of 31 gives 131 = 0x83, green 1 of 63 gives 255 / 63 = 4, blue 31 gives 255, and
    // R5G6B5 has no alpha so the result is opaque.
    EXPECT_EQ(PixelToArgb(pixelformat::kR5G6B5, (16u << 11) | (1u << 5) | 31u), 0xFF8304FFu);
    EXPECT_EQ(PixelToArgb(pixelformat::kA8R8G8B8, 0x12345678u), 0x12345678u);
}

TEST(PixelFormat, ConversionKeepsEqualChannelsExactly) {
    for (uint32_t v : {0x0000u, 0x0421u, 0x7FFFu, 0x1234u}) {
        const uint32_t pixel = 0x8000u | v;
        const uint32_t there = ConvertPixel(pixelformat::kA1R5G5B5, pixelformat::kR5G6B5, pixel);
        const sChannels a = SplitPixel(pixelformat::kA1R5G5B5, pixel), b = SplitPixel(pixelformat::kR5G6B5, there);
        EXPECT_EQ(a.r, b.r);
        EXPECT_EQ(a.b, b.b);
        // Green widens from 5 to 6 bits by the same truncating rule: in 0x0421 each channel is 1,
        // so green becomes 63 / 31 = 2.
        EXPECT_EQ(b.g, a.g * 63 / 31);
    }
    // A source without alpha is opaque in a format that has it.
    EXPECT_EQ(ConvertPixel(pixelformat::kR5G6B5, pixelformat::kA1R5G5B5, 0) & 0x8000u, 0x8000u);
}

}  // namespace
