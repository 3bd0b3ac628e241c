/*
 * Writes a 3 x 2 ARGB frame as a PNG, reads it back with libpng's simplified API, and checks its
 * size, its colours and two failing calls.
 */
#include <gtest/gtest.h>
#include <png.h>

#include "../support/TempFolder.h"
#include "gfx/PngWriter.h"

namespace {

TEST(PngWriter, WritesTheFramesColoursWithoutAlpha) {
    cTempFolder folder;
    // The second pixel has alpha 0 but is expected back as opaque green.
    const uint32_t argb[6] = {0xFFFF0000, 0x0000FF00, 0xFF0000FF, 0xFF123456, 0xFFFFFFFF, 0xFF000000};
    ASSERT_TRUE(WritePngFile("shot.png", 3, 2, argb));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, "shot.png"));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> pixels(6);
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    const std::vector<uint32_t> expected = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456, 0xFFFFFFFF, 0xFF000000};
    EXPECT_EQ(pixels, expected);
    // A zero width gives an empty encoding; the file write below fails because its folder does not
    // exist.
    EXPECT_TRUE(EncodePng(0, 2, argb).empty());
    EXPECT_FALSE(WritePngFile("missing/folder/shot.png", 3, 2, argb));
}

}  // namespace
