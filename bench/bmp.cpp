// BMP decoding speed (file bytes and pixels per second) for the layouts that
// project images use most: 8-bit indexed, 24 and 32 bits, and RLE8.
#include <benchmark/benchmark.h>

#include "gfx/BmpImage.h"

namespace {

// The 1024 x 768 size gives 786,432 pixels per decode; the pixels counter multiplies this by the
// iteration count and reports it as a rate.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

cBmpImage TestImage() {
    cBmpImage image;
    image.nWidth = kWidth;
    image.nHeight = kHeight;
    // Each entry has alpha 0xFF, and i * 0x010203 spreads i over the three colour bytes without
    // carrying, since 255 * 3 stays below 256; for example, i = 2 gives 0xFF020406.
    for (int i = 0; i < 256; ++i) image.colorTable.push_back(0xFF000000u | uint32_t(i * 0x010203));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) image.indices.push_back(uint8_t((x / 16 + y) & 0xFF));
    for (uint8_t index : image.indices) image.pixels.push_back(image.colorTable[index]);
    return image;
}

// The 8-bit file with its pixels replaced by runs of 16 and end-of-line codes.
std::vector<uint8_t> Rle8File(const cBmpImage& image) {
    std::vector<uint8_t> file = EncodeBmp(image, 8);
    // This keeps only the 14-byte file header, the 40-byte info header and 256 four-byte palette
    // entries, which is 1078 bytes in all. Each row then becomes 64 runs of two bytes plus a 0,0
    // end of line, and rows are written from the bottom up.
    file.resize(14 + 40 + 256 * 4);
    for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; x += 16) file.insert(file.end(), {16, image.indices[size_t(y) * kWidth + x]});
        file.insert(file.end(), {0, 0});
    }
    file.insert(file.end(), {0, 1});
    // Byte 30 is the compression field of the info header (14 + 16).
    file[30] = 1;  // compression: RLE8
    return file;
}

// The image and the reason string are created once, outside the loop, so their buffers are reused
// by every decode.
void Decode(benchmark::State& state, const std::vector<uint8_t>& file) {
    cBmpImage image;
    std::string reason;
    for (auto _ : state) {
        if (!DecodeBmp(file, image, reason)) state.SkipWithError(reason.c_str());
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
    state.counters["pixels"] =
        benchmark::Counter(double(state.iterations()) * kWidth * kHeight, benchmark::Counter::kIsRate);
}

// Encoding happens before Decode's timed loop, so only the decoding is measured.
void BM_DecodeBmp8(benchmark::State& state) { Decode(state, EncodeBmp(TestImage(), 8)); }
void BM_DecodeBmp24(benchmark::State& state) { Decode(state, EncodeBmp(TestImage(), 24)); }
void BM_DecodeBmp32(benchmark::State& state) { Decode(state, EncodeBmp(TestImage(), 32)); }
void BM_DecodeBmpRle8(benchmark::State& state) { Decode(state, Rle8File(TestImage())); }

BENCHMARK(BM_DecodeBmp8);
BENCHMARK(BM_DecodeBmp24);
BENCHMARK(BM_DecodeBmp32);
BENCHMARK(BM_DecodeBmpRle8);

}  // namespace
