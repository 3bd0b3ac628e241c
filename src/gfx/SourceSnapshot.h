#pragma once
// A copy whose source is also its destination reads a snapshot of the
// source, so that pixels already written are not read again.
#include <cstring>

#include "gfx/Surface.h"

struct sSourceSnapshot {
    cSurfacePixels copy;
    const cSurfacePixels* Take(const cSurfacePixels& src, const cSurfacePixels& dst) {
        if (&src != &dst) return &src;
        copy.format = src.format;
        copy.nBpp = src.nBpp;
        if (!copy.pixels.Create(src.pixels.Width(), src.pixels.Height(), src.pixels.BytesPerPixel())) return nullptr;
        std::memcpy(copy.pixels.Bits(), src.pixels.Bits(), src.pixels.RowBytes() * size_t(src.pixels.Height()));
        return &copy;
    }
};
