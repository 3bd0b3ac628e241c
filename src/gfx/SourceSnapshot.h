#pragma once
// A copy whose source is also its destination reads a snapshot of the
// source, so that pixels already written are not read again.
#include <cstring>
#include <memory>

#include "gfx/Surface.h"

struct sSourceSnapshot {
    // Made only for a copy onto itself: most copies never need one, and a
    // copy a few dots wide should not pay for setting up an empty surface.
    std::unique_ptr<cSurfacePixels> copy;
    const cSurfacePixels* Take(const cSurfacePixels& src, const cSurfacePixels& dst) {
        if (&src != &dst) return &src;
        copy = std::make_unique<cSurfacePixels>();
        copy->format = src.format;
        copy->nBpp = src.nBpp;
        if (!copy->pixels.Create(src.pixels.Width(), src.pixels.Height(), src.pixels.BytesPerPixel())) return nullptr;
        std::memcpy(copy->pixels.Bits(), src.pixels.Bits(), src.pixels.RowBytes() * size_t(src.pixels.Height()));
        return copy.get();
    }
};
