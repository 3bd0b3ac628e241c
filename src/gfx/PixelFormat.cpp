/*
 * Turns channel masks into a DTPIXELFORMAT and moves colours between such formats and 0xAARRGGBB
 * bytes, using the header's scaling and split/pack helpers.
 */
#include "gfx/PixelFormat.h"

#include <bit>

namespace {
void MaskToChannel(uint32_t mask, int& shift, int& max) {
    if (mask == 0) {
        shift = 0;
        max = 0;
        return;
    }
    // For example, the 16-bit green mask 0x07E0 has 5 trailing zeros, so it gives shift 5 and max
    // 0x3F = 63.
    shift = std::countr_zero(mask);
    max = static_cast<int>(mask >> shift);
}
}  // namespace

DTPIXELFORMAT PixelFormatFromMasks(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
    DTPIXELFORMAT f;
    MaskToChannel(red, f.nRShift, f.nRMax);
    MaskToChannel(green, f.nGShift, f.nGMax);
    MaskToChannel(blue, f.nBShift, f.nBMax);
    MaskToChannel(alpha, f.nAShift, f.nAMax);
    return f;
}

uint32_t ArgbToPixel(const DTPIXELFORMAT& f, uint32_t argb) {
    // A red byte of 200 in a 5-bit channel becomes 200 * 31 / 255 = 24. Back through PixelToArgb
    // it becomes 24 * 255 / 31 = 197, so a round trip can lose precision.
    return PackPixel(f, ScaleFromByte((argb >> 16) & 0xFF, f.nRMax), ScaleFromByte((argb >> 8) & 0xFF, f.nGMax),
                     ScaleFromByte(argb & 0xFF, f.nBMax), ScaleFromByte(argb >> 24, f.nAMax));
}

uint32_t PixelToArgb(const DTPIXELFORMAT& f, uint32_t pixel) {
    const sChannels c = SplitPixel(f, pixel);
    // ScaleToByte gives 0 for a missing channel, so a format without alpha is made opaque here
    // instead.
    const uint32_t a = f.nAMax > 0 ? ScaleToByte(c.a, f.nAMax) : 255u;
    return (a << 24) | (ScaleToByte(c.r, f.nRMax) << 16) | (ScaleToByte(c.g, f.nGMax) << 8) | ScaleToByte(c.b, f.nBMax);
}

uint32_t ConvertPixel(const DTPIXELFORMAT& from, const DTPIXELFORMAT& to, uint32_t pixel) {
    // Equal formats return the pixel bit for bit, including any bits outside the channels.
    if (from == to) return pixel;
    const sChannels c = SplitPixel(from, pixel);
    // A source without alpha is opaque.
    const uint32_t a = from.nAMax > 0 ? RescaleChannel(c.a, from.nAMax, to.nAMax) : uint32_t(to.nAMax);
    return PackPixel(to, RescaleChannel(c.r, from.nRMax, to.nRMax), RescaleChannel(c.g, from.nGMax, to.nGMax),
                     RescaleChannel(c.b, from.nBMax, to.nBMax), a);
}
