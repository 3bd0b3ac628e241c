// Presenting: the back buffer is converted once to ARGB and handed to the
// window's frame mailbox; presents that wait for the vertical blank wait
// for the virtual display's next tick.
#include "core/Clock.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/TexturedDraw.h"
#include "platform/FrameMailbox.h"

namespace {

// Builds a 65536-entry table that maps every 16-bit pixel to opaque ARGB, and records the format
// it was built for. DDConvertBackBuffer can then reuse it until the back buffer's format changes.
void BuildLut16(sGraphicsDevice& device, const DTPIXELFORMAT& format) {
    device.lut16.resize(65536);
    for (uint32_t pixel = 0; pixel < 65536; ++pixel) device.lut16[pixel] = 0xFF000000u | PixelToArgb(format, pixel);
    device.lut16Format = format;
}

// Each palette entry is turned into opaque 0xFFRRGGBB once, so each 8-bit pixel is then a single
// table lookup. The output is packed at Width pixels per row, while source rows advance by the
// buffer's pitch.
void ConvertRows8(const cPixelBuffer& pixels, const cPaletteEntries& palette, uint32_t* out) {
    uint32_t table[256];
    for (size_t i = 0; i < 256; ++i)
        table[i] = 0xFF000000u | (uint32_t(palette[i].peRed) << 16) | (uint32_t(palette[i].peGreen) << 8) | palette[i].peBlue;
    for (int y = 0; y < pixels.Height(); ++y) {
        const uint8_t* row = pixels.Row<uint8_t>(y);
        uint32_t* target = out + size_t(y) * size_t(pixels.Width());
        for (int x = 0; x < pixels.Width(); ++x) target[x] = table[row[x]];
    }
}

void ConvertRows16(const cPixelBuffer& pixels, const uint32_t* lut, uint32_t* out) {
    for (int y = 0; y < pixels.Height(); ++y) {
        const uint16_t* row = pixels.Row<uint16_t>(y);
        uint32_t* target = out + size_t(y) * size_t(pixels.Width());
        for (int x = 0; x < pixels.Width(); ++x) target[x] = lut[row[x]];
    }
}

// native means the X8R8G8B8 layout, where the pixel already holds RRGGBB, so only the alpha byte
// is forced to 0xFF. Any other layout goes through PixelToArgb for each pixel.
void ConvertRows32(const cPixelBuffer& pixels, const DTPIXELFORMAT& format, uint32_t* out) {
    const bool native = format.nRShift == 16 && format.nGShift == 8 && format.nBShift == 0 && format.nRMax == 255 &&
                        format.nGMax == 255 && format.nBMax == 255;
    for (int y = 0; y < pixels.Height(); ++y) {
        const uint32_t* row = pixels.Row<uint32_t>(y);
        uint32_t* target = out + size_t(y) * size_t(pixels.Width());
        if (native) {
            for (int x = 0; x < pixels.Width(); ++x) target[x] = row[x] | 0xFF000000u;
        } else {
            for (int x = 0; x < pixels.Width(); ++x) target[x] = 0xFF000000u | PixelToArgb(format, row[x]);
        }
    }
}

void Submit(sGraphicsDevice& device) {
    // The frame is params.nWidth x nHeight, which DDInit fixes at 640 x 480, the size the back
    // buffer is created with. The vector's storage is reused from one present to the next.
    device.presentFrame.resize(size_t(device.params.nWidth) * size_t(device.params.nHeight));
    DDConvertBackBuffer(device.presentFrame.data());
    // Without a mailbox the frame is still converted, but it goes nowhere.
    if (device.params.lpFrames) device.params.lpFrames->Submit(device.presentFrame.data());
}

void WaitForVerticalBlank(sGraphicsDevice& device) {
    // Headless runs skip the wait entirely.
    if (!device.params.bUnpaced) device.vblank.Wait(Clock());
}

}  // namespace

void DDConvertBackBuffer(uint32_t* argb) {
    sGraphicsDevice& device = GfxDevice();
    const cSurfacePixels* part = device.BackBuffer.Pixels();
    // When the back buffer has no pixels, the output is left as it was.
    if (!part || part->pixels.Empty()) return;
    switch (part->nBpp) {
    case 8: ConvertRows8(part->pixels, device.aScreenPalette, argb); break;
    case 16:
        // The table is rebuilt only on first use or when the 16-bit format changes.
        if (device.lut16.empty() || device.lut16Format != part->format) BuildLut16(device, part->format);
        ConvertRows16(part->pixels, device.lut16.data(), argb);
        break;
    default: ConvertRows32(part->pixels, part->format, argb); break;
    }
}

bool DDFlip(bool bFastStage, bool bSoftPresent) {
    sGraphicsDevice& device = GfxDevice();
    // A device that is not running presents nothing and counts as success.
    if (!device.bRunning) return true;
    if (DTCON* con = DTCon()) {
        // The frame was composed in VirBackBuffer, so it is copied over the whole BackBuffer, with
        // alpha ignored, before the present.
        if (con->bVirtualBackBuffer) {
            sTextureState opaque;
            opaque.nAlphaOp = TOP_DISABLE;
            DrawTexturedRect(*device.BackBuffer.lpDT, 0, 0, device.BackBuffer.nWidth, device.BackBuffer.nHeight,
                             *device.VirBackBuffer.lpDT, sTexelWalk{}, opaque);
        }
        if (device.params.bVSync) WaitForVerticalBlank(device);
        DDEndScene();
        // A lost device still ends the scene, but the submit is skipped and the call reports
        // failure.
        if (con->bDeviceLost) return false;
        Submit(device);
        return true;
    }
    // The plain-surface back end: a window waits for the vertical blank
    // unless a stage runs faster than 60 frames per second; full screen
    // flips (and so waits) only where flipping is allowed.
    const bool wait = device.params.bWindowed ? !bFastStage : (!bSoftPresent && !bFastStage);
    if (wait) WaitForVerticalBlank(device);
    // A lost primary skips the submit, yet the call still returns true.
    if (!device.bPrimaryLost) Submit(device);
    return true;
}
