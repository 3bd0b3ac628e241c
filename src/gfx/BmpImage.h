#pragma once
// Windows BMP images, decoded and written by our own code (no platform
// loader). The decoder works on the bytes of a whole file, which the caller
// reads; it never touches the disk.
//
// Read: the 12-byte core header and the 40-byte info header with its larger
// successors (52, 56, 108, 124 bytes); 1, 4, 8, 16, 24 and 32 bits per pixel;
// uncompressed, RLE8, RLE4 and bit-field masks (16 and 32 bits); bottom-up and
// top-down rows; colour tables shorter than the depth allows.
// Every count, offset and size in the file is checked before it is used, so a
// malformed file is refused with a reason and never read out of bounds.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A decoded image. Rows are top-down whatever the file's row order, each row
// nWidth entries long without padding.
struct cBmpImage {
    int nWidth = 0;
    int nHeight = 0;
    int nBitCount = 0;  // bits per pixel of the file: 1, 4, 8, 16, 24 or 32
    // 1, 4 and 8 bits: the file's colour table (as many entries as the file
    // holds, at most 2^nBitCount) as 0xFFRRGGBB, and the raw colour index of
    // every pixel. Empty for deeper images. An index past the end of the
    // table stays as it is in indices and shows as opaque black in pixels.
    std::vector<uint32_t> colorTable;
    std::vector<uint8_t> indices;
    // Every depth: the colour of every pixel as 0xAARRGGBB with alpha 0xFF.
    std::vector<uint32_t> pixels;

    bool HasColorTable() const { return !colorTable.empty(); }
};

// The largest image the decoder accepts; a tiny RLE file can describe a huge
// image, so the size must be capped before anything is allocated.
struct cBmpLimits {
    int nMaxSide = 16384;
    int64_t nMaxPixels = int64_t(256) << 20;
};

// What the headers say, after the same validation the decoder does.
struct cBmpInfo {
    int nWidth = 0;
    int nHeight = 0;  // always positive; topDown tells the row order
    int nBitCount = 0;
    bool topDown = false;
};

// Validates the headers (and that the colour table and the pixel data offset
// lie inside the file) without decoding the pixels. False with a reason.
bool ReadBmpInfo(std::span<const uint8_t> file, cBmpInfo& info, std::string& reason,
                 const cBmpLimits& limits = {});

// Decodes a whole file. On failure returns false, leaves image empty and says
// why in reason (an English phrase for the report; callers show their own text).
bool DecodeBmp(std::span<const uint8_t> file, cBmpImage& image, std::string& reason,
               const cBmpLimits& limits = {});

// Writes an uncompressed bottom-up BMP with a 40-byte info header:
// nBitCount 8 from indices and colorTable (1 to 256 entries, all written),
// 24 or 32 from pixels (alpha is not stored). Returns no bytes when the image
// does not hold what the depth needs.
std::vector<uint8_t> EncodeBmp(const cBmpImage& image, int nBitCount);
