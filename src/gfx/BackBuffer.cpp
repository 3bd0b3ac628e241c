#include "gfx/BackBuffer.h"

#include <algorithm>

void cBackBuffer::Fill(uint32_t argb) { std::fill(m_Pixels.begin(), m_Pixels.end(), argb); }

void cBackBuffer::FillFaded(uint32_t argb, int level) {
    level = std::clamp(level, 0, 255);
    auto scale = [level](uint32_t channel) { return (channel * static_cast<uint32_t>(level)) / 255u; };
    const uint32_t r = scale((argb >> 16) & 0xFF), g = scale((argb >> 8) & 0xFF), b = scale(argb & 0xFF);
    Fill(0xFF000000u | (r << 16) | (g << 8) | b);
}

cBackBuffer& BackBuffer() {
    static cBackBuffer buffer;
    return buffer;
}
