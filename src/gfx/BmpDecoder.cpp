// BMP decoding: header validation, then one row decoder per pixel layout.
// Sizes and offsets are computed in 64 bits and checked against the bytes
// present before any read, so no field of the file can make us read or
// allocate past what was validated.
#include <algorithm>
#include <array>
#include <bit>

#include "gfx/BmpImage.h"

namespace {

// Byte sizes of the file header and of the two header kinds that are parsed field by field.
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
// Compression codes read from offset 30 of an info header; a core header has no such field and
// keeps kBiRgb.
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;

// Read-only view over the whole file; values are built byte by byte, least significant first, so
// they do not depend on the host's byte order or alignment.
class cLittleEndianView {
public:
    explicit cLittleEndianView(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    size_t Size() const { return m_bytes.size(); }
    // Two comparisons instead of offset + count <= size, so a huge offset or count taken from the
    // file cannot wrap; Has(10, UINT64_MAX) fails instead of passing.
    bool Has(uint64_t offset, uint64_t count) const {
        return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }
    // Callers check Has() first.
    uint16_t U16(size_t offset) const { return uint16_t(m_bytes[offset] | m_bytes[offset + 1] << 8); }
    uint32_t U32(size_t offset) const { return uint32_t(U16(offset)) | uint32_t(U16(offset + 2)) << 16; }
    const uint8_t* At(size_t offset) const { return m_bytes.data() + offset; }

private:
    std::span<const uint8_t> m_bytes;
};

// One colour channel of a bit-field pixel, scaled to 0..255 with rounding so
// that full-scale values stay full-scale (a 5-bit 31 gives 255).
struct cChannelMask {
    uint32_t dwMask = 0;
    // nShift is the index of the mask's lowest set bit and dwMax is the mask moved down to bit 0;
    // for 0x03E0 these are 5 and 31. A zero mask leaves both 0, and Extract then gives 0 for that
    // channel.
    int nShift = 0;
    uint32_t dwMax = 0;

    explicit cChannelMask(uint32_t mask = 0) : dwMask(mask) {
        if (mask != 0) {
            nShift = std::countr_zero(mask);
            dwMax = mask >> nShift;
        }
    }
    uint32_t Extract(uint32_t pixel) const {
        if (dwMax == 0) return 0;
        uint32_t value = (pixel & dwMask) >> nShift;  // never above dwMax: a subset of its bits
        // An 8-bit channel already spans 0..255.
        if (dwMax == 255) return value;
        // Rounded scaling: a 5-bit value 16 gives (16 * 255 + 15) / 31 = 132. The 64-bit product
        // keeps a wide mask from overflowing.
        return uint32_t((uint64_t(value) * 255 + dwMax / 2) / dwMax);
    }
};

// What the header parsers learn, handed to the pixel decoders. nTableEntrySize is 3 for core
// headers and 4 otherwise; nTableCount and both offsets are set only by LocateTableAndPixels,
// after their bounds are checked.
struct cLayout {
    cBmpInfo info;
    uint32_t dwCompression = kBiRgb;
    size_t nTableOffset = 0;
    int nTableEntrySize = 4;
    int nTableCount = 0;
    std::array<uint32_t, 3> masks{};  // red, green, blue for 16 and 32 bits
    size_t nPixelOffset = 0;
};

bool Fail(std::string& reason, const char* text) {
    reason = text;
    return false;
}

// Only fields inside the first 40 bytes are read, plus the masks at offsets 54..65 for bit-field
// images.
bool IsSupportedInfoHeader(uint32_t size) {
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool CheckDepthAndCompression(const cLayout& layout, std::string& reason) {
    int bits = layout.info.nBitCount;
    // Uncompressed and bit-field images are accepted in either row order. The two RLE cases break
    // out of the switch to the top-down check below, because the RLE decoder only writes
    // bottom-up.
    switch (layout.dwCompression) {
    case kBiRgb:
        if (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32) return true;
        return Fail(reason, "unsupported bits per pixel");
    case kBiRle8:
        if (bits != 8) return Fail(reason, "RLE8 compression needs 8 bits per pixel");
        break;
    case kBiRle4:
        if (bits != 4) return Fail(reason, "RLE4 compression needs 4 bits per pixel");
        break;
    case kBiBitfields:
        if (bits != 16 && bits != 32) return Fail(reason, "bit-field masks need 16 or 32 bits per pixel");
        return true;
    default:
        return Fail(reason, "unsupported compression");
    }
    if (layout.info.topDown) return Fail(reason, "RLE compression with top-down rows");
    return true;
}

// Works in 64 bits, so a height of INT32_MIN can be negated and width * rows cannot overflow.
// Short-circuit evaluation means the product is computed only once both sides are within nMaxSide.
// A negative height only means top-down rows.
bool CheckDimensions(int64_t width, int64_t height, const cBmpLimits& limits, std::string& reason) {
    if (width <= 0 || height == 0) return Fail(reason, "zero or negative image size");
    int64_t rows = height < 0 ? -height : height;
    if (width > limits.nMaxSide || rows > limits.nMaxSide || width * rows > limits.nMaxPixels)
        return Fail(reason, "image too large");
    return true;
}

// Where the colour table and the pixels are. A table implied by the depth
// (no colour count given) may be cut short by the pixel data offset, as some
// writers store only the colours they use.
bool LocateTableAndPixels(const cLittleEndianView& file, uint32_t colorsUsed, size_t tableOffset,
                          cLayout& layout, std::string& reason) {
    // Offset 10 of the file header; ParseHeaders has already checked the first 18 bytes. Zero is
    // read as "directly after the table".
    uint64_t pixelOffset = file.U32(10);
    layout.nTableOffset = tableOffset;
    if (layout.info.nBitCount <= 8) {
        int implied = 1 << layout.info.nBitCount;
        // A colour count of 0, or more than the depth allows, means the full table: an 8-bit image
        // that claims 300 colours gets 256.
        int count = (colorsUsed == 0 || colorsUsed > uint32_t(implied)) ? implied : int(colorsUsed);
        uint64_t tableEnd = tableOffset + uint64_t(count) * layout.nTableEntrySize;
        if (pixelOffset == 0) pixelOffset = tableEnd;
        // Example with 8 bits, a table at 54 with 4-byte entries, a colour count of 0 and a pixel
        // offset of 118: tableEnd is 1078, so the table shrinks to (118 - 54) / 4 = 16 entries. An
        // explicit colour count, or room for less than one entry, is refused instead.
        if (pixelOffset < tableEnd) {
            if (colorsUsed != 0 || pixelOffset < tableOffset + layout.nTableEntrySize)
                return Fail(reason, "pixel data offset inside the colour table");
            count = int((pixelOffset - tableOffset) / layout.nTableEntrySize);
            tableEnd = tableOffset + uint64_t(count) * layout.nTableEntrySize;
        }
        // This check comes after any shortening, so a cut table only needs to be present up to the
        // pixel offset.
        if (!file.Has(tableOffset, tableEnd - tableOffset)) return Fail(reason, "colour table truncated");
        layout.nTableCount = count;
    } else {
        // Deeper images have no table here, and nTableCount stays 0.
        if (pixelOffset == 0) pixelOffset = tableOffset;
        if (pixelOffset < tableOffset) return Fail(reason, "pixel data offset inside the header");
    }
    // At least one byte of pixel data must follow; each decoder checks the exact amount it needs.
    if (pixelOffset >= file.Size()) return Fail(reason, "pixel data offset past the end of the file");
    layout.nPixelOffset = size_t(pixelOffset);
    return true;
}

bool ParseCoreHeader(const cLittleEndianView& file, const cBmpLimits& limits, cLayout& layout,
                     std::string& reason) {
    // The 12-byte core header ends at byte 26. Width, height, planes and bit count are 16-bit
    // values at 18, 20, 22 and 24, so the height is never negative and rows are always bottom-up.
    if (!file.Has(kFileHeaderSize, kCoreHeaderSize)) return Fail(reason, "header truncated");
    int width = file.U16(18);
    int height = file.U16(20);
    layout.info.nBitCount = file.U16(24);
    if (!CheckDimensions(width, height, limits, reason)) return false;
    // Compression stays kBiRgb, which would accept 16 and 32 bits, but this header gets no masks,
    // so those depths are refused here first.
    if (layout.info.nBitCount == 16 || layout.info.nBitCount == 32)
        return Fail(reason, "unsupported bits per pixel");
    if (!CheckDepthAndCompression(layout, reason)) return false;
    layout.info.nWidth = width;
    layout.info.nHeight = height;
    // Core colour tables hold 3-byte blue, green, red entries with no reserved byte.
    layout.nTableEntrySize = 3;
    return LocateTableAndPixels(file, 0, kFileHeaderSize + kCoreHeaderSize, layout, reason);
}

bool ParseInfoHeader(const cLittleEndianView& file, uint32_t headerSize, const cBmpLimits& limits,
                     cLayout& layout, std::string& reason) {
    // The whole declared header is checked, so every field up to offset 54 is present, and for
    // sizes above 40 so are the masks at 54..65.
    if (!file.Has(kFileHeaderSize, headerSize)) return Fail(reason, "header truncated");
    // Width and height are signed 32-bit fields, sign-extended to 64 bits before any check.
    int64_t width = int32_t(file.U32(18));
    int64_t height = int32_t(file.U32(22));
    layout.info.nBitCount = file.U16(28);
    layout.dwCompression = file.U32(30);
    uint32_t colorsUsed = file.U32(46);
    // Set before CheckDepthAndCompression, which needs it to refuse top-down RLE.
    layout.info.topDown = height < 0;
    if (!CheckDimensions(width, height, limits, reason)) return false;
    if (!CheckDepthAndCompression(layout, reason)) return false;
    layout.info.nWidth = int(width);
    layout.info.nHeight = int(height < 0 ? -height : height);

    size_t afterHeader = kFileHeaderSize + headerSize;
    if (layout.dwCompression == kBiBitfields) {
        // The 40-byte header keeps its masks just after it; larger headers hold them inside.
        size_t maskOffset = kFileHeaderSize + kInfoHeaderSize;
        // With a 40-byte header the three masks follow it, so the table and the pixel data start
        // 12 bytes later.
        if (headerSize == kInfoHeaderSize) {
            if (!file.Has(maskOffset, 12)) return Fail(reason, "bit-field masks truncated");
            afterHeader += 12;
        }
        for (int i = 0; i < 3; ++i) layout.masks[i] = file.U32(maskOffset + 4 * i);
    } else if (layout.info.nBitCount == 16) {
        // With no masks in the file, 16 bits means 5 bits each for red, green and blue, and 32
        // bits means 8 bits each.
        layout.masks = {0x7C00, 0x03E0, 0x001F};
    } else if (layout.info.nBitCount == 32) {
        layout.masks = {0xFF0000, 0xFF00, 0xFF};
    }
    return LocateTableAndPixels(file, colorsUsed, afterHeader, layout, reason);
}

bool ParseHeaders(const cLittleEndianView& file, const cBmpLimits& limits, cLayout& layout,
                  std::string& reason) {
    // Covers the 14-byte file header plus the 4-byte header size, so offsets 0..17 can be read
    // without further checks from here on.
    if (!file.Has(0, kFileHeaderSize + 4)) return Fail(reason, "file too short for a BMP header");
    if (file.At(0)[0] != 'B' || file.At(0)[1] != 'M') return Fail(reason, "not a BMP file");
    uint32_t headerSize = file.U32(kFileHeaderSize);
    if (headerSize == kCoreHeaderSize) return ParseCoreHeader(file, limits, layout, reason);
    if (IsSupportedInfoHeader(headerSize)) return ParseInfoHeader(file, headerSize, limits, layout, reason);
    return Fail(reason, "unsupported header size");
}

// Entries are stored blue, green, red; a fourth reserved byte, when present, is skipped. Each
// becomes opaque 0xFFRRGGBB. LocateTableAndPixels has already checked that the whole range is
// inside the file.
void ReadColorTable(const cLittleEndianView& file, const cLayout& layout, cBmpImage& image) {
    image.colorTable.resize(size_t(layout.nTableCount));
    for (int i = 0; i < layout.nTableCount; ++i) {
        const uint8_t* bgr = file.At(layout.nTableOffset + size_t(i) * layout.nTableEntrySize);
        image.colorTable[size_t(i)] = 0xFF000000u | uint32_t(bgr[2]) << 16 | uint32_t(bgr[1]) << 8 | bgr[0];
    }
}

// ---- uncompressed rows ----

void UnpackIndexRow(const uint8_t* row, int width, int bits, uint8_t* out) {
    // An 8-bit row already holds one index per byte.
    if (bits == 8) {
        std::copy(row, row + width, out);
        return;
    }
    const int perByte = 8 / bits;
    const int mask = (1 << bits) - 1;
    for (int x = 0; x < width; ++x) {
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 uses shift 4 and x = 3
        // uses shift 0 of byte 1; at 1 bit, x = 9 reads bit 6 of byte 1.
        int shift = 8 - bits * (x % perByte + 1);
        out[x] = uint8_t(row[x / perByte] >> shift & mask);
    }
}

void DecodeMaskedRow(const uint8_t* row, int width, int bytesPerPixel,
                     const std::array<cChannelMask, 3>& channels, uint32_t* out) {
    for (int x = 0; x < width; ++x, row += bytesPerPixel) {
        // Pixels are little-endian, 2 or 4 bytes each. The fourth byte is widened to 32 bits
        // before the shift by 24, so a value of 0x80 or more does not shift into the sign bit of
        // int.
        uint32_t pixel = bytesPerPixel == 2 ? uint32_t(row[0] | row[1] << 8)
                                            : uint32_t(row[0] | row[1] << 8 | row[2] << 16) | uint32_t(row[3]) << 24;
        // Alpha is always opaque, whatever the pixel holds.
        out[x] = 0xFF000000u | channels[0].Extract(pixel) << 16 | channels[1].Extract(pixel) << 8 |
                 channels[2].Extract(pixel);
    }
}

// Used for 24 bits, and for 32 bits with the standard masks. Bytes are blue, green, red; a 32-bit
// pixel's fourth byte is skipped by the step of 4.
void DecodeBgrRow(const uint8_t* row, int width, int bytesPerPixel, uint32_t* out) {
    for (int x = 0; x < width; ++x, row += bytesPerPixel)
        out[x] = 0xFF000000u | uint32_t(row[2]) << 16 | uint32_t(row[1]) << 8 | row[0];
}

bool DecodeUncompressed(const cLittleEndianView& file, const cLayout& layout, cBmpImage& image,
                        std::string& reason) {
    const int width = layout.info.nWidth, height = layout.info.nHeight, bits = layout.info.nBitCount;
    const uint64_t rowBytes = (uint64_t(width) * bits + 7) / 8;
    // rowBytes is the data one row holds and stride is that length padded to 4 bytes. For width 3
    // these are 9 and 12 at 24 bits, and 1 and 4 at 1 bit. Height is at least 1, so the check
    // below sums full strides for every row but the last, computed in 64 bits.
    const uint64_t stride = (uint64_t(width) * bits + 31) / 32 * 4;
    // The last row's padding is not required: some writers leave it out.
    if (!file.Has(layout.nPixelOffset, stride * (height - 1) + rowBytes))
        return Fail(reason, "pixel data truncated");

    // The standard 32-bit masks skip per-channel scaling and use the byte copy.
    const bool plain32 = bits == 32 && layout.masks == std::array<uint32_t, 3>{0xFF0000, 0xFF00, 0xFF};
    const std::array<cChannelMask, 3> channels{cChannelMask(layout.masks[0]), cChannelMask(layout.masks[1]),
                                               cChannelMask(layout.masks[2])};
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        const uint8_t* row = file.At(layout.nPixelOffset + size_t(stride) * fileRow);
        // A bottom-up file stores the last image row first, so file row 0 of a 4-row image lands
        // in y = 3.
        size_t y = size_t(layout.info.topDown ? fileRow : height - 1 - fileRow);
        if (bits <= 8)
            UnpackIndexRow(row, width, bits, image.indices.data() + y * width);
        else if (bits == 24 || plain32)
            DecodeBgrRow(row, width, bits / 8, image.pixels.data() + y * width);
        else
            DecodeMaskedRow(row, width, bits / 8, channels, image.pixels.data() + y * width);
    }
    return true;
}

// ---- RLE ----

// Runs of RLE8 and RLE4 share one command stream; only how a run's byte
// expands into pixels differs. Pixels the stream skips keep index 0.
class cRleDecoder {
public:
    // indices holds width * height entries in top-down order and is written in place.
    cRleDecoder(std::span<const uint8_t> data, int width, int height, bool fourBit, uint8_t* indices)
        : m_data(data), m_nWidth(width), m_nHeight(height), m_b4Bit(fourBit), m_pIndices(indices) {}

    // Reads two-byte commands. A nonzero first byte is a run of that many pixels of the second
    // byte. A zero first byte makes the second byte an escape: 0 ends the line, 1 ends the bitmap,
    // 2 is a delta, and 3..255 is a literal run of that many pixels.
    bool Run(std::string& reason) {
        for (;;) {
            if (!Has(2)) {
                // Some writers end the stream after the last row without the end marker.
                if (m_y >= m_nHeight) return true;
                return Fail(reason, "RLE data ends before the end of the image");
            }
            uint8_t count = m_data[m_pos], value = m_data[m_pos + 1];
            m_pos += 2;
            if (count > 0) {
                if (!Place(count, reason)) return false;
                // In RLE4 the byte's two nibbles alternate, high nibble first: count 5 with value
                // 0x12 gives 1, 2, 1, 2, 1.
                for (int i = 0; i < count; ++i) Row()[m_x + i] = m_b4Bit ? Nibble(value, i) : value;
                m_x += count;
                continue;
            }
            switch (value) {
            case 0:  // end of line
                m_x = 0;
                // m_y stops at m_nHeight, so extra end-of-line commands after the last row do
                // nothing, and a stream that stops there still counts as complete.
                if (m_y < m_nHeight) ++m_y;
                break;
            case 1:  // end of bitmap
                return true;
            case 2:  // delta
                if (!Has(2)) return Fail(reason, "RLE delta truncated");
                // Delta bytes are unsigned, so a delta only moves right and up. x may land exactly
                // on the width; after that Place refuses any pixel, and only an end of line or
                // another delta can follow.
                m_x += m_data[m_pos];
                m_y += m_data[m_pos + 1];
                m_pos += 2;
                if (m_x > m_nWidth || m_y >= m_nHeight) return Fail(reason, "RLE delta moves past the image");
                break;
            default:
                // value is 3 or more here, since escapes 0..2 are handled above.
                if (!Absolute(value, reason)) return false;
            }
        }
    }

private:
    // m_pos never passes m_data.size(): every advance comes after a Has check or, for the padding
    // byte, is clamped. So the subtraction cannot wrap.
    bool Has(size_t count) const { return count <= m_data.size() - m_pos; }
    // Turns the bottom-up m_y into a top-down output row. Only valid while m_y < m_nHeight, which
    // Place ensures before every write.
    uint8_t* Row() const { return m_pIndices + size_t(m_nHeight - 1 - m_y) * m_nWidth; }
    static uint8_t Nibble(uint8_t byte, int i) { return i % 2 == 0 ? byte >> 4 : byte & 0x0F; }

    // Checks that count pixels fit in the current row: width 10 with m_x at 8 allows at most 2. A
    // row past the top is refused before anything is written.
    bool Place(int count, std::string& reason) const {
        if (m_y >= m_nHeight) return Fail(reason, "RLE data past the last row");
        if (count > m_nWidth - m_x) return Fail(reason, "RLE run past the end of a row");
        return true;
    }

    // Literal pixels, padded to a 16-bit boundary in the stream.
    bool Absolute(int count, std::string& reason) {
        if (!Place(count, reason)) return false;
        // RLE4 packs two pixels per byte, so 5 pixels take 3 bytes.
        size_t bytes = m_b4Bit ? size_t(count + 1) / 2 : size_t(count);
        if (!Has(bytes)) return Fail(reason, "RLE literal run truncated");
        const uint8_t* literal = m_data.data() + m_pos;
        for (int i = 0; i < count; ++i) Row()[m_x + i] = m_b4Bit ? Nibble(literal[i / 2], i) : literal[i];
        m_x += count;
        // Skips the data plus a padding byte when the byte count is odd, so 3 becomes 4. A padding
        // byte missing at the very end of the data is tolerated.
        m_pos += std::min(bytes + (bytes & 1), m_data.size() - m_pos);
        return true;
    }

    std::span<const uint8_t> m_data;
    size_t m_pos = 0;
    int m_x = 0, m_y = 0;  // m_y counts rows from the bottom, as the stream does
    int m_nWidth, m_nHeight;
    bool m_b4Bit;
    uint8_t* m_pIndices;
};

// The table has at most 256 entries because its count is capped at 1 << nBitCount. The rest of the
// lookup stays opaque black, which is what indices past the table show.
void MapIndicesToPixels(cBmpImage& image) {
    std::array<uint32_t, 256> lookup;
    lookup.fill(0xFF000000u);
    std::copy(image.colorTable.begin(), image.colorTable.end(), lookup.begin());
    std::transform(image.indices.begin(), image.indices.end(), image.pixels.begin(),
                   [&](uint8_t index) { return lookup[index]; });
}

}  // namespace

// Runs the same header parsing as DecodeBmp and copies out only the info; info is left untouched
// on failure.
bool ReadBmpInfo(std::span<const uint8_t> file, cBmpInfo& info, std::string& reason, const cBmpLimits& limits) {
    cLayout layout;
    if (!ParseHeaders(cLittleEndianView(file), limits, layout, reason)) return false;
    info = layout.info;
    return true;
}

bool DecodeBmp(std::span<const uint8_t> file, cBmpImage& image, std::string& reason, const cBmpLimits& limits) {
    // Cleared first, so a failure leaves the image empty.
    image = cBmpImage();
    const cLittleEndianView view(file);
    cLayout layout;
    if (!ParseHeaders(view, limits, layout, reason)) return false;

    // Decodes into a local image, which is moved into image only when every step succeeds.
    cBmpImage decoded;
    decoded.nWidth = layout.info.nWidth;
    decoded.nHeight = layout.info.nHeight;
    decoded.nBitCount = layout.info.nBitCount;
    // Cannot be excessive: CheckDimensions bounded both sides and their product by limits.
    const size_t pixelCount = size_t(decoded.nWidth) * size_t(decoded.nHeight);
    decoded.pixels.resize(pixelCount);
    // Index images read their colour table first and decode into indices, which become pixels at
    // the end.
    if (decoded.nBitCount <= 8) {
        ReadColorTable(view, layout, decoded);
        decoded.indices.resize(pixelCount);
    }

    bool ok;
    if (layout.dwCompression == kBiRle8 || layout.dwCompression == kBiRle4) {
        // nPixelOffset is below file.size(), so the subspan is never empty. RLE images were
        // checked to be bottom-up, which the decoder assumes.
        cRleDecoder rle(file.subspan(layout.nPixelOffset), decoded.nWidth, decoded.nHeight,
                        layout.dwCompression == kBiRle4, decoded.indices.data());
        ok = rle.Run(reason);
    } else {
        ok = DecodeUncompressed(view, layout, decoded, reason);
    }
    if (!ok) return false;
    if (decoded.nBitCount <= 8) MapIndicesToPixels(decoded);
    image = std::move(decoded);
    return true;
}
