// Feeds arbitrary bytes to the BMP decoder. Beyond the sanitizers' checks, a
// decoded image must be self-consistent, agree with ReadBmpInfo and survive a
// round trip through our writer.
#include <cstdlib>

#include "gfx/BmpImage.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Small limits keep each run fast; the checks do not depend on the size.
    const cBmpLimits limits{.nMaxSide = 4096, .nMaxPixels = 1 << 16};
    const std::span<const uint8_t> file(data, size);
    cBmpImage image;
    std::string reason;
    cBmpInfo info;
    const bool headersValid = ReadBmpInfo(file, info, reason, limits);
    if (!DecodeBmp(file, image, reason, limits)) {
        Require(!reason.empty() && image.pixels.empty());
        return 0;
    }
    Require(headersValid && info.nWidth == image.nWidth && info.nHeight == image.nHeight &&
            info.nBitCount == image.nBitCount);
    const size_t pixelCount = size_t(image.nWidth) * size_t(image.nHeight);
    Require(image.pixels.size() == pixelCount);
    for (uint32_t pixel : image.pixels) Require(pixel >> 24 == 0xFF);
    if (image.nBitCount <= 8) {
        Require(image.indices.size() == pixelCount);
        Require(!image.colorTable.empty() && image.colorTable.size() <= (size_t(1) << image.nBitCount));
    }

    cBmpImage again;
    Require(DecodeBmp(EncodeBmp(image, 32), again, reason, limits));
    Require(again.pixels == image.pixels);
    if (image.HasColorTable()) {
        Require(DecodeBmp(EncodeBmp(image, 8), again, reason, limits));
        Require(again.indices == image.indices && again.colorTable == image.colorTable);
    }
    return 0;
}
