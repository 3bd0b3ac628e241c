#pragma once
// Whole-screen fills of the frame being composed, by colour rather than by
// palette number, for the scenes that have no pictures yet. They draw into
// the render device's "BackBuffer" (its virtual back buffer while that is
// on) in the screen's format; at 8 bits the nearest entry of the project
// palette is used (the screen palette may be faded). Without a running
// device they do nothing.
#include <cstdint>

class cBackBuffer {
public:
    void Fill(uint32_t argb);
};

cBackBuffer& BackBuffer();
