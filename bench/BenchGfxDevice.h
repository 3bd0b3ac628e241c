#pragma once
// The render device opened for a benchmark, with a palette of distinct
// colours behind the palette numbers and magenta as the transparent colour.
#include "gfx/Palette.h"
#include "gfx/RenderDevice.h"
#include "gfx/Transmit.h"

// Opens the device; palette number n is grey n, the transparent colour magenta.
struct sDevice {
    sDevice(bool d3d, int bpp) {
        sDisplayParams params;
        params.bUseD3D = d3d;
        params.nBpp = bpp;
        params.bWindowed = false;
        params.bUnpaced = true;
        ok = DDInit(params);
        cPaletteEntries palette{};
        for (int i = 0; i < 256; ++i) palette[size_t(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
        palette[0] = {255, 0, 255, 0};
        DDSetPaletteNumbers(palette);
        DDSetScreenPalette(palette);
        DDSetTransmit(255, 0, 255);
    }
    ~sDevice() { DDUnInit(); }
    bool ok = false;
};
