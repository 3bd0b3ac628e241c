/*
 * Feeds DecodeBmp broken files and expects each to be refused, with the reason containing a given
 * phrase and the output image emptied. Each file comes from a valid builder file with one field
 * patched, from a file cut short, or from a hand-written RLE stream. Patch offsets follow
 * BuildBmpFile's layout: 0 signature, 2 file size, 10 pixel offset, 14 header size, 18 width, 22
 * height, 28 bits, 30 compression. In a core header, width is at 18, height at 20 and bits at 24.
 * ReadBmpInfo is checked on its own for two header faults.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "BmpFileBuilder.h"
#include "gfx/BmpImage.h"

namespace {

// A width of 9 forces row padding: an 8-bit row is 9 bytes padded to 12, a 24-bit row 27 padded to
// 28. i * 7 % 4 cycles through indices 0, 3, 2, 1.
cTestPicture Picture9x5() {
    cTestPicture picture{9, 5, {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00}, {}};
    for (int i = 0; i < 45; ++i) picture.indices.push_back(uint8_t(i * 7 % 4));
    return picture;
}

// With four colours used, the table is 16 bytes, so pixels start at 70. Offset 62 lands inside it,
// and cutting at 64 leaves only 10 table bytes.
std::vector<uint8_t> Base8() { return BuildBmpFile({.nBits = 8, .dwColorsUsed = 4}, Picture9x5()); }
std::vector<uint8_t> Base24() { return BuildBmpFile({.nBits = 24}, Picture9x5()); }
std::vector<uint8_t> BaseCore() { return BuildBmpFile({.dwHeaderSize = 12, .nBits = 8}, Picture9x5()); }
// dwColorsUsed stays 0 here, so the table has all 256 entries.
std::vector<uint8_t> BaseRle8() { return BuildBmpFile({.nBits = 8, .dwCompression = 1}, Picture9x5()); }
std::vector<uint8_t> BaseMasks() {
    // With a 40-byte header the three masks follow it at 54, so cutting at 60 leaves 6 of their 12
    // bytes.
    return BuildBmpFile({.nBits = 16, .dwCompression = 3, .masks = {0xF800, 0x07E0, 0x001F}}, Picture9x5());
}

// Takes the file by value and returns the patched copy; the offset must lie inside the file.
std::vector<uint8_t> Patched32(std::vector<uint8_t> file, size_t offset, uint32_t value) {
    PatchU32(file, offset, value);
    return file;
}

std::vector<uint8_t> Patched16(std::vector<uint8_t> file, size_t offset, uint32_t value) {
    PatchU16(file, offset, value);
    return file;
}

// A copy of exactly the first count bytes, so that the sanitizer sees any read past them.
std::vector<uint8_t> Cut(const std::vector<uint8_t>& file, size_t count) {
    // count must not exceed file.size().
    return std::vector<uint8_t>(file.begin(), file.begin() + count);
}

// A 4 x 2 RLE8 picture whose stream starts at byte 62.
std::vector<uint8_t> Rle8(const std::vector<uint8_t>& stream) { return BuildRleFile(4, 2, 8, stream); }

struct cMalformedCase {
    const char* szName;
    std::function<std::vector<uint8_t>()> make;
    const char* szReason;
    // Defaults to no limits override; only the pixel-cap case sets one.
    cBmpLimits limits = {};
};

// RLE streams target the 4 x 2 picture. {5,1,...} runs 5 pixels in a 4-wide row, and three
// row-filling runs each ended by 0,0 go past the second row. In MorePixelsThanTheCap, 9 x 5 = 45
// pixels meets a cap of 44.
const cMalformedCase kCases[] = {
    {"Empty", [] { return std::vector<uint8_t>(); }, "too short"},
    {"ShorterThanTheHeaders", [] { return Cut(Base8(), 17); }, "too short"},
    {"WrongSignature", [] { return Patched16(Base8(), 0, 'B' | 'X' << 8); }, "not a BMP"},
    {"HeaderSize13", [] { return Patched32(Base8(), 14, 13); }, "header size"},
    {"HeaderSize64", [] { return Patched32(Base8(), 14, 64); }, "header size"},
    {"HeaderSizeHuge", [] { return Patched32(Base8(), 14, 0xFFFFFFFF); }, "header size"},
    {"InfoHeaderTruncated", [] { return Cut(Base8(), 14 + 30); }, "header truncated"},
    {"CoreHeaderTruncated", [] { return Cut(BaseCore(), 14 + 10); }, "header truncated"},
    {"WidthZero", [] { return Patched32(Base8(), 18, 0); }, "size"},
    {"HeightZero", [] { return Patched32(Base8(), 22, 0); }, "size"},
    {"CoreHeightZero", [] { return Patched16(BaseCore(), 20, 0); }, "size"},
    {"WidthNegative", [] { return Patched32(Base8(), 18, uint32_t(-9)); }, "size"},
    {"WidthMinimum", [] { return Patched32(Base8(), 18, 0x80000000); }, "size"},
    {"HeightMinimum", [] { return Patched32(Base8(), 22, 0x80000000); }, "too large"},
    {"WidthAboveTheCap", [] { return Patched32(Base8(), 18, 16385); }, "too large"},
    {"TopDownHeightAboveTheCap", [] { return Patched32(Base8(), 22, uint32_t(-16385)); }, "too large"},
    {"MorePixelsThanTheCap", [] { return Base8(); }, "too large", {.nMaxSide = 16384, .nMaxPixels = 44}},
    {"Bits0", [] { return Patched16(Base8(), 28, 0); }, "bits per pixel"},
    {"Bits2", [] { return Patched16(Base8(), 28, 2); }, "bits per pixel"},
    {"Bits64", [] { return Patched16(Base8(), 28, 64); }, "bits per pixel"},
    {"Core16Bits", [] { return Patched16(BaseCore(), 24, 16); }, "bits per pixel"},
    {"CompressionJpeg", [] { return Patched32(Base24(), 30, 4); }, "compression"},
    {"CompressionPng", [] { return Patched32(Base24(), 30, 5); }, "compression"},
    {"CompressionUnknown", [] { return Patched32(Base24(), 30, 99); }, "compression"},
    {"Rle8With4Bits", [] { return Patched16(BaseRle8(), 28, 4); }, "RLE8"},
    {"Rle4With8Bits", [] { return Patched32(BaseRle8(), 30, 2); }, "RLE4"},
    {"RleTopDown", [] { return Patched32(BaseRle8(), 22, uint32_t(-5)); }, "top-down"},
    {"BitFieldsWith24Bits", [] { return Patched32(Base24(), 30, 3); }, "bit-field"},
    {"MasksTruncated", [] { return Cut(BaseMasks(), 14 + 40 + 6); }, "masks truncated"},
    {"ColourTableTruncated", [] { return Cut(Base8(), 14 + 40 + 10); }, "colour table truncated"},
    {"PixelOffsetInsideTheHeader", [] { return Patched32(Base24(), 10, 20); }, "inside the header"},
    {"PixelOffsetInsideAGivenTable", [] { return Patched32(Base8(), 10, 14 + 40 + 8); }, "inside the colour table"},
    {"PixelOffsetPastTheEnd", [] { auto f = Base24(); return Patched32(f, 10, uint32_t(f.size())); }, "past the end"},
    {"PixelOffsetHuge", [] { return Patched32(Base24(), 10, 0xFFFFFFF0); }, "past the end"},
    {"PixelsTruncated", [] { auto f = Base24(); return Cut(f, f.size() - 4); }, "pixel data truncated"},
    {"PixelsTruncated1Bit", [] { auto f = BuildBmpFile({.nBits = 1}, {9, 5, {0, 0}, std::vector<uint8_t>(45)});
                                 // A 9-pixel 1-bit row fills 2 bytes and pads to 4, so cutting 4
                                 // bytes removes exactly the last row.
                                 return Cut(f, f.size() - 4); }, "pixel data truncated"},
    {"RleRunPastTheRowEnd", [] { return Rle8({5, 1, 0, 1}); }, "past the end of a row"},
    {"RleLiteralPastTheRowEnd", [] { return Rle8({0, 5, 1, 1, 1, 1, 1, 0, 0, 1}); }, "past the end of a row"},
    {"Rle4RunPastTheRowEnd", [] { return BuildRleFile(4, 2, 4, {5, 0x11, 0, 1}); }, "past the end of a row"},
    {"RleDeltaPastTheRightEdge", [] { return Rle8({0, 2, 5, 0, 0, 1}); }, "delta moves past"},
    {"RleDeltaPastTheTopRow", [] { return Rle8({0, 2, 0, 2, 0, 1}); }, "delta moves past"},
    {"RleRowsPastTheLastRow", [] { return Rle8({4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 1}); }, "past the last row"},
    {"RleEndsBeforeTheLastRow", [] { return Rle8({4, 1, 0, 0}); }, "ends before"},
    {"RleEndsInsideACommand", [] { return Rle8({4, 1, 0, 0, 4}); }, "ends before"},
    {"RleLiteralTruncated", [] { return Rle8({0, 4, 1, 1}); }, "literal run truncated"},
    {"Rle4LiteralTruncated", [] { return BuildRleFile(4, 2, 4, {0, 4, 0x11}); }, "literal run truncated"},
    {"RleDeltaTruncated", [] { return Rle8({0, 2, 1}); }, "delta truncated"},
};

class BmpMalformed : public testing::TestWithParam<cMalformedCase> {};

TEST_P(BmpMalformed, IsRefusedWithAReason) {
    const cMalformedCase& malformed = GetParam();
    cBmpImage image;
    image.nWidth = 7;  // stale content must not survive a refusal
    std::string reason;
    // make() builds a fresh file for each run, so cases share no bytes.
    EXPECT_FALSE(DecodeBmp(malformed.make(), image, reason, malformed.limits));
    EXPECT_NE(reason.find(malformed.szReason), std::string::npos) << reason;
    // A refusal must reset the image: the width set above goes back to 0 and no pixels remain.
    EXPECT_EQ(image.nWidth, 0);
    EXPECT_TRUE(image.pixels.empty());
}

// szName becomes the test name, so each must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(EachMalformedVariant, BmpMalformed, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<cMalformedCase>& info) { return info.param.szName; });

// The header-only reader reports the same faults, and here the reason strings must match exactly,
// not as substrings.
TEST(BmpMalformed, ReadBmpInfoRefusesHeaderFaultsToo) {
    cBmpInfo info;
    std::string reason;
    EXPECT_FALSE(ReadBmpInfo(Patched32(Base8(), 18, 16385), info, reason));
    EXPECT_EQ(reason, "image too large");
    EXPECT_FALSE(ReadBmpInfo(Cut(Base8(), 14 + 40 + 10), info, reason));
    EXPECT_EQ(reason, "colour table truncated");
}

}  // namespace
