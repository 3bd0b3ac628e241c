// BMP writing: uncompressed, bottom-up rows, 40-byte info header. Used for
// generated project images and test fixtures.
#include "core/ByteWriter.h"
#include "gfx/BmpImage.h"

namespace {

// 8 bits needs one index per pixel and a table of 1 to 256 entries; 24 and 32 bits need one colour
// per pixel. Any other depth, or a non-positive size, is refused.
bool HoldsWhatTheDepthNeeds(const cBmpImage& image, int bitCount) {
    if (image.nWidth <= 0 || image.nHeight <= 0) return false;
    const size_t pixelCount = size_t(image.nWidth) * size_t(image.nHeight);
    if (bitCount == 8)
        return image.indices.size() == pixelCount && !image.colorTable.empty() && image.colorTable.size() <= 256;
    return (bitCount == 24 || bitCount == 32) && image.pixels.size() == pixelCount;
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const cBmpImage& image, int nBitCount) {
    if (!HoldsWhatTheDepthNeeds(image, nBitCount)) return {};
    const uint32_t tableCount = nBitCount == 8 ? uint32_t(image.colorTable.size()) : 0;
    // Rows are padded to 4 bytes: width 3 gives 12 bytes at 24 bits and 4 bytes at 8 bits.
    const uint64_t stride = (uint64_t(image.nWidth) * nBitCount + 31) / 32 * 4;
    const uint32_t pixelOffset = 14 + 40 + tableCount * 4;
    const uint64_t fileSize = pixelOffset + stride * uint64_t(image.nHeight);
    // The header's file size field is 32 bits, so a larger file is not written.
    if (fileSize > UINT32_MAX) return {};

    cByteWriter out{size_t(fileSize)};
    out.WriteBytes("BM", 2);
    out.WriteU32(uint32_t(fileSize));
    // Two reserved 16-bit fields, both zero.
    out.WriteU32(0);
    out.WriteU32(pixelOffset);
    out.WriteU32(40);
    out.WriteS32(image.nWidth);
    out.WriteS32(image.nHeight);  // positive: bottom-up
    out.WriteU16(1);
    out.WriteU16(uint16_t(nBitCount));
    out.WriteU32(0);  // uncompressed
    // Size of the pixel data, which is stride times height.
    out.WriteU32(uint32_t(fileSize - pixelOffset));
    out.WriteU32(2835);  // 72 dpi
    out.WriteU32(2835);
    // Colours used equals the number of table entries written; colours important is 0.
    out.WriteU32(tableCount);
    out.WriteU32(0);
    for (uint32_t i = 0; i < tableCount; ++i) out.WriteU32(image.colorTable[i] & 0xFFFFFF);  // B, G, R, 0

    const size_t width = size_t(image.nWidth);
    // A positive height means the last image row is stored first.
    for (int y = image.nHeight - 1; y >= 0; --y) {
        // rowEnd is taken before the row is written, so the zeros that follow pad it exactly to
        // the stride: a 3-pixel 24-bit row of 9 bytes gets 3.
        const size_t rowEnd = out.Size() + size_t(stride);
        if (nBitCount == 8) {
            out.WriteBytes(image.indices.data() + size_t(y) * width, width);
        } else {
            for (size_t x = 0; x < width; ++x) {
                const uint32_t color = image.pixels[size_t(y) * width + x];
                const uint8_t bgr0[4] = {uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16), 0};
                out.WriteBytes(bgr0, size_t(nBitCount / 8));  // a 32-bit pixel's fourth byte is unused
            }
        }
        out.WriteZeros(rowEnd - out.Size());
    }
    return out.Take();
}
