#pragma once
// Whole-screen fills of the frame being composed, by colour rather than by
// palette number, for the scenes that have no pictures yet. They draw into
// the render device's "BackBuffer" (its virtual back buffer while that is
// on) in the screen's format; at 8 bits the nearest screen palette entry is
// used. Without a running device they do nothing.
#include <cstdint>

class cBackBuffer {
public:
    void Fill(uint32_t argb);
    // Fills with the colour scaled by level/255 (0 black, 255 the colour): the fades.
    void FillFaded(uint32_t argb, int level);
};

cBackBuffer& BackBuffer();
