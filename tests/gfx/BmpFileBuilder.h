#pragma once
// Test support for the BMP code: builds files byte by byte, independently of
// our own writer, so that decoder and writer cannot agree on a mistake.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/BmpImage.h"

// A picture as colour indices into a palette of 0xFFRRGGBB colours.
struct cTestPicture {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<uint32_t> palette;
    std::vector<uint8_t> indices;  // top-down

    uint32_t Color(int x, int y) const { return palette[indices[size_t(y) * nWidth + x]]; }
    std::vector<uint32_t> Pixels() const;
};

// How a file stores a picture.
struct cTestLayout {
    const char* szName = "";
    uint32_t dwHeaderSize = 40;   // 12, 40, 52, 56, 108, 124
    int nBits = 24;
    uint32_t dwCompression = 0;   // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
    bool topDown = false;
    std::array<uint32_t, 3> masks{};  // bit fields; written into large headers whatever the compression
    uint32_t dwColorsUsed = 0;    // 0: a full table of 2^bits entries
};

std::vector<uint8_t> BuildBmpFile(const cTestLayout& layout, const cTestPicture& picture);

// A 40-byte-header RLE file around a hand-written stream, with a two-colour table.
std::vector<uint8_t> BuildRleFile(int width, int height, int bits, const std::vector<uint8_t>& stream);

void PatchU16(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);
void PatchU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);

// Decodes a file that must decode; a refusal fails the test with its reason.
cBmpImage DecodeOrFail(const std::vector<uint8_t>& file);
