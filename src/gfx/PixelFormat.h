#pragma once
// Pixel formats. Every conversion between colour bytes and pixels goes
// through a DTPIXELFORMAT: a channel value v (0..max) stands in the pixel as
// v << shift; a byte b becomes b * max / 255 and a value v becomes the byte
// v * 255 / max, both with integer division ("scaling"). A channel whose
// maximum is 0 does not exist in the format.
#include <cstdint>

struct DTPIXELFORMAT {
    int nRShift = 0, nRMax = 0;
    int nGShift = 0, nGMax = 0;
    int nBShift = 0, nBMax = 0;
    int nAShift = 0, nAMax = 0;

    bool operator==(const DTPIXELFORMAT&) const = default;
};

// The colour depths and formats the two back ends use.
namespace pixelformat {
inline constexpr DTPIXELFORMAT kX8R8G8B8{16, 255, 8, 255, 0, 255, 24, 255};
inline constexpr DTPIXELFORMAT kA8R8G8B8{16, 255, 8, 255, 0, 255, 24, 255};
inline constexpr DTPIXELFORMAT kR5G6B5{11, 31, 5, 63, 0, 31, 0, 0};
inline constexpr DTPIXELFORMAT kA1R5G5B5{10, 31, 5, 31, 0, 31, 15, 1};
// Palette indices: no channels at all.
inline constexpr DTPIXELFORMAT kIndexed{};
}  // namespace pixelformat

// A byte as a channel value of maximum max, and back.
constexpr uint32_t ScaleFromByte(uint32_t byte, int max) { return max > 0 ? byte * uint32_t(max) / 255u : 0u; }
constexpr uint32_t ScaleToByte(uint32_t value, int max) { return max > 0 ? value * 255u / uint32_t(max) : 0u; }
// A channel value of one maximum as a value of another (v * toMax / fromMax),
// unchanged between equal maxima.
constexpr uint32_t RescaleChannel(uint32_t value, int fromMax, int toMax) {
    if (fromMax == toMax) return value;
    if (fromMax <= 0 || toMax <= 0) return 0u;
    return value * uint32_t(toMax) / uint32_t(fromMax);
}

// The format described by channel masks (shift = trailing zero bits, max =
// mask >> shift); a zero mask gives a missing channel.
DTPIXELFORMAT PixelFormatFromMasks(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);

// Channel values of a pixel (not scaled).
struct sChannels {
    uint32_t r = 0, g = 0, b = 0, a = 0;
};
inline sChannels SplitPixel(const DTPIXELFORMAT& f, uint32_t pixel) {
    return {(pixel >> f.nRShift) & uint32_t(f.nRMax), (pixel >> f.nGShift) & uint32_t(f.nGMax),
            (pixel >> f.nBShift) & uint32_t(f.nBMax), (pixel >> f.nAShift) & uint32_t(f.nAMax)};
}
// Channel values packed; each is masked with its maximum first.
inline uint32_t PackPixel(const DTPIXELFORMAT& f, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return ((r & uint32_t(f.nRMax)) << f.nRShift) | ((g & uint32_t(f.nGMax)) << f.nGShift) |
           ((b & uint32_t(f.nBMax)) << f.nBShift) | ((a & uint32_t(f.nAMax)) << f.nAShift);
}

// 0xAARRGGBB bytes to a pixel of the format, each byte scaled.
uint32_t ArgbToPixel(const DTPIXELFORMAT& f, uint32_t argb);
// A pixel to 0xAARRGGBB bytes, each channel scaled; a format without alpha
// gives alpha 255.
uint32_t PixelToArgb(const DTPIXELFORMAT& f, uint32_t pixel);
// A pixel of one format as the other: channel values carried over directly
// (v * dstMax / srcMax), so equal channels stay exactly equal.
uint32_t ConvertPixel(const DTPIXELFORMAT& from, const DTPIXELFORMAT& to, uint32_t pixel);

// Bytes per pixel of a surface of that colour depth (8, 16, 24/32).
constexpr int BytesPerPixel(int nBpp) { return nBpp <= 8 ? 1 : (nBpp <= 16 ? 2 : 4); }
