/*
 * Builds BMP files byte by byte for the decoder tests, all multi-byte values little-endian.
 * BuildBmpFile writes the 14-byte file header, then a core or info header with its optional masks,
 * then the colour table, then the pixel rows from PixelData. PixelData either packs each row and
 * pads it to 4 bytes, or hands the row to EncodeRleRow and adds the RLE escapes. BuildRleFile
 * reuses BuildBmpFile only for the headers. It then swaps in a caller's stream and repatches the
 * size with PatchU32.
 */
#include "BmpFileBuilder.h"

#include <gtest/gtest.h>

#include <bit>

// Each index must be below palette.size(), since operator[] does no bounds check.
std::vector<uint32_t> cTestPicture::Pixels() const {
    std::vector<uint32_t> pixels;
    for (uint8_t index : indices) pixels.push_back(palette[index]);
    return pixels;
}

// Overwrites bytes that already exist, low byte first. at() throws std::out_of_range if offset + 1
// is past the end, and bits above 16 are dropped.
void PatchU16(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    bytes.at(offset) = uint8_t(value);
    bytes.at(offset + 1) = uint8_t(value >> 8);
}

// Low half first: 0x12345678 becomes 78 56 34 12 starting at offset.
void PatchU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    PatchU16(bytes, offset, value & 0xFFFF);
    PatchU16(bytes, offset + 2, value >> 16);
}

namespace {

void PutU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

// Appends the lowest byte first, matching PatchU32.
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// Packs an 8-bit channel into a mask, rounding to the mask's precision.
uint32_t PackChannel(uint32_t channel, uint32_t mask) {
    // A zero mask means the channel is absent from the file.
    if (mask == 0) return 0;
    int shift = std::countr_zero(mask);
    uint32_t max = mask >> shift;
    // Scales 0..255 to 0..max, rounding to nearest. With mask 0x07E0 the shift is 5 and max is 63,
    // so channel 128 gives (8064 + 127) / 255 = 32, shifted to 0x0400. The 64-bit product cannot
    // overflow even for a full 32-bit mask.
    return uint32_t((uint64_t(channel) * max + 127) / 255) << shift;
}

// Red, green and blue are taken from 0xFFRRGGBB into masks[0], [1] and [2]; alpha is dropped.
uint32_t PackMasked(uint32_t color, const std::array<uint32_t, 3>& masks) {
    return PackChannel(color >> 16 & 0xFF, masks[0]) | PackChannel(color >> 8 & 0xFF, masks[1]) |
           PackChannel(color & 0xFF, masks[2]);
}

// One row of RLE: runs of equal pixels are encoded, stretches of three or
// more differing pixels go in absolute mode, shorter ones as runs of one.
void EncodeRleRow(const uint8_t* row, int width, bool fourBit, std::vector<uint8_t>& out) {
    int x = 0;
    while (x < width) {
        int run = 1;
        while (x + run < width && run < 255 && row[x + run] == row[x]) ++run;
        if (run >= 2) {
            out.push_back(uint8_t(run));
            out.push_back(fourBit ? uint8_t(row[x] << 4 | row[x]) : row[x]);
            x += run;
            continue;
        }
        // Grows the literal until the next two pixels are equal, because a run should start there.
        // Row {1,2,3,3} stops at 2 and leaves {3,3} for a run.
        int literal = 1;
        while (x + literal < width && literal < 255 &&
               (x + literal + 1 >= width || row[x + literal] != row[x + literal + 1]))
            ++literal;
        // Absolute counts of 0, 1 and 2 are the RLE escapes (end of line, end of bitmap, delta),
        // so shorter stretches are sent as runs of one.
        if (literal < 3) {
            out.push_back(1);
            // In RLE4 the single index sits in the high nibble; the low nibble stays 0.
            out.push_back(fourBit ? uint8_t(row[x] << 4) : row[x]);
            ++x;
            continue;
        }
        out.push_back(0);
        out.push_back(uint8_t(literal));
        size_t start = out.size();
        // RLE4 packs two indices per byte, high nibble first. An odd count leaves the last low
        // nibble 0.
        for (int i = 0; i < literal; ++i) {
            if (!fourBit)
                out.push_back(row[x + i]);
            else if (i % 2 == 0)
                out.push_back(uint8_t(row[x + i] << 4));
            else
                out.back() |= row[x + i];
        }
        // Absolute data must end on a 16-bit boundary. Three RLE8 pixels take 3 bytes plus one pad
        // byte; three RLE4 pixels take 2 bytes and need no pad.
        if ((out.size() - start) % 2) out.push_back(0);
        x += literal;
    }
}

std::vector<uint8_t> PixelData(const cTestLayout& layout, const cTestPicture& picture) {
    std::vector<uint8_t> data;
    const int width = picture.nWidth, height = picture.nHeight, bits = layout.nBits;
    const bool rle = layout.dwCompression == 1 || layout.dwCompression == 2;
    std::array<uint32_t, 3> masks = layout.masks;
    if (layout.dwCompression != 3) masks = {0x7C00, 0x03E0, 0x001F};  // only 16-bit files use it
    for (int row = 0; row < height; ++row) {
        // Bottom-up files store the picture's last row first.
        int y = layout.topDown ? row : height - 1 - row;
        const uint8_t* indices = picture.indices.data() + size_t(y) * width;
        if (rle) {
            EncodeRleRow(indices, width, layout.dwCompression == 2, data);
            // Each row closes with the end-of-line escape 0,0.
            data.insert(data.end(), {0, 0});
            continue;
        }
        size_t rowStart = data.size();
        uint32_t bitBuffer = 0;
        int bitCount = 0;
        for (int x = 0; x < width; ++x) {
            uint32_t color = picture.Color(x, y);
            if (bits <= 8) {
                // Indices are packed most significant bits first. Since 1, 4 and 8 all divide 8, a
                // full byte is reached exactly.
                bitBuffer = bitBuffer << bits | indices[x];
                bitCount += bits;
                if (bitCount == 8) {
                    data.push_back(uint8_t(bitBuffer));
                    bitBuffer = bitCount = 0;
                }
            } else if (bits == 16) {
                PutU16(data, PackMasked(color, masks));
            } else if (bits == 24) {
                // Stored in blue, green, red order.
                data.insert(data.end(), {uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16)});
            } else if (layout.dwCompression == 3) {
                PutU32(data, PackMasked(color, masks));
            } else {
                // The fourth byte is unused in plain 32-bit files; junk there must not matter.
                data.insert(data.end(), {uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16), 0xAB});
            }
        }
        // A part byte is left-aligned: the 9th pixel of a 4-bit row becomes 0xN0. The 5 bytes then
        // pad to 8.
        if (bitCount > 0) data.push_back(uint8_t(bitBuffer << (8 - bitCount)));
        while ((data.size() - rowStart) % 4) data.push_back(0);
    }
    // The end-of-bitmap escape 0,1 follows the last row's end-of-line.
    if (rle) data.insert(data.end(), {0, 1});
    return data;
}

}  // namespace

std::vector<uint8_t> BuildBmpFile(const cTestLayout& layout, const cTestPicture& picture) {
    std::vector<uint8_t> info;
    // A 12-byte core header has 16-bit sizes, no compression field and no sign for top-down.
    const bool core = layout.dwHeaderSize == 12;
    PutU32(info, layout.dwHeaderSize);
    if (core) {
        PutU16(info, uint32_t(picture.nWidth));
        PutU16(info, uint32_t(picture.nHeight));
        PutU16(info, 1);
        PutU16(info, uint32_t(layout.nBits));
    } else {
        PutU32(info, uint32_t(picture.nWidth));
        // A negative height marks a top-down file.
        PutU32(info, uint32_t(layout.topDown ? -picture.nHeight : picture.nHeight));
        PutU16(info, 1);
        PutU16(info, uint32_t(layout.nBits));
        PutU32(info, layout.dwCompression);
        PutU32(info, 0);  // image size: may be 0 for uncompressed files
        // 2835 pixels per metre is about 72 dpi.
        PutU32(info, 2835);
        PutU32(info, 2835);
        PutU32(info, layout.dwColorsUsed);
        PutU32(info, 0);
        // A 40-byte header with bit fields gets the masks right after it. They count in
        // info.size(), so the pixel offset allows for them.
        const bool masksAfterHeader = layout.dwHeaderSize == 40 && layout.dwCompression == 3;
        // Headers of 52 bytes and up hold the masks at this position whatever the compression.
        if (layout.dwHeaderSize > 40 || masksAfterHeader)
            for (uint32_t mask : layout.masks) PutU32(info, mask);
        if (layout.dwHeaderSize > 52) PutU32(info, 0xFF000000);  // alpha mask, ignored
        while (info.size() < layout.dwHeaderSize) info.push_back(0);
    }
    if (layout.nBits <= 8) {
        // dwColorsUsed of 0 means a full table: 8 bits gives 256 entries, 1 bit gives 2.
        uint32_t count = layout.dwColorsUsed ? layout.dwColorsUsed : 1u << layout.nBits;
        for (uint32_t i = 0; i < count; ++i) {
            // Entries past the picture's palette get a fixed filler colour.
            uint32_t color = i < picture.palette.size() ? picture.palette[i] : 0xFF123456;
            info.insert(info.end(), {uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16)});
            // Info-header entries are 4 bytes with a zero reserved byte; core entries are 3.
            if (!core) info.push_back(0);
        }
    }
    std::vector<uint8_t> data = PixelData(layout, picture);
    std::vector<uint8_t> file{'B', 'M'};
    PutU32(file, uint32_t(14 + info.size() + data.size()));
    PutU32(file, 0);
    // Pixels start right after the headers and the colour table.
    PutU32(file, uint32_t(14 + info.size()));
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

std::vector<uint8_t> BuildRleFile(int width, int height, int bits, const std::vector<uint8_t>& stream) {
    cTestLayout layout{.szName = "rle", .nBits = bits, .dwCompression = bits == 8 ? 1u : 2u, .dwColorsUsed = 2};
    // An all-zero picture is used only to get the headers; its pixel data is cut away below.
    cTestPicture empty{width, height, {0xFF000000, 0xFFFFFFFF}, std::vector<uint8_t>(size_t(width) * height)};
    std::vector<uint8_t> file = BuildBmpFile(layout, empty);
    // 14-byte file header, 40-byte info header, two 4-byte table entries: 62.
    const uint32_t pixelOffset = 14 + 40 + 2 * 4;
    file.resize(pixelOffset);
    file.insert(file.end(), stream.begin(), stream.end());
    // Only the file size at offset 2 changes; the pixel offset at 10 is already 62.
    PatchU32(file, 2, uint32_t(file.size()));
    return file;
}

// EXPECT rather than ASSERT, so the test goes on and gets whatever image DecodeBmp left.
cBmpImage DecodeOrFail(const std::vector<uint8_t>& file) {
    cBmpImage image;
    std::string reason;
    EXPECT_TRUE(DecodeBmp(file, image, reason)) << reason;
    return image;
}
