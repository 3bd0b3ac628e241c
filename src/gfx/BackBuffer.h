#pragma once
// The 640 x 480 picture the current frame is drawn into (ARGB). Scenes draw
// here; the scene manager hands it to the window when the frame is done.
#include <cstdint>
#include <vector>

class cBackBuffer {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    cBackBuffer() : m_Pixels(kWidth * kHeight, 0xFF000000u) {}
    void Fill(uint32_t argb);
    // Fills with colour scaled by level/255 (0 black, 255 the colour): the fades.
    void FillFaded(uint32_t argb, int level);
    const uint32_t* Pixels() const { return m_Pixels.data(); }
    uint32_t* Pixels() { return m_Pixels.data(); }

private:
    std::vector<uint32_t> m_Pixels;
};

cBackBuffer& BackBuffer();
