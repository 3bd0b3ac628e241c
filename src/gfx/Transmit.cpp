/*
 * Sets and reads the transparent colour, which lives in one of two places. When a device context
 * (DTCON) exists, its fields take the colour as RGB, as opaque ARGB and, at 16 bits, as a packed
 * screen pixel. Otherwise the graphics device keeps the RGB and the pixel value that colour keys
 * compare with. DDSetTransmitFromFile takes the colour from an image's top-left pixel and routes
 * it through DDSetTransmit for the context at 16 bits and for depths other than 8 and 16.
 * DDTransmitPixel reads back from whichever store is in use.
 */
#include "gfx/Transmit.h"

#include "core/Report.h"
#include "core/ShiftJis.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/SurfaceCreate.h"

void DDSetTransmit(uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue) {
    sGraphicsDevice& device = GfxDevice();
    if (DTCON* con = DTCon()) {
        con->rgbTransmit = {cbRed, cbGreen, cbBlue};
        Report("SetTrans lpDTCon->rgbTransmit.rgbtRed = %d,lpDTCon->rgbTransmit.rgbtGreen = %d,lpDTCon->rgbTransmit.rgbtBlue = %d",
               cbRed, cbGreen, cbBlue);
        // Alpha is forced to full, so (255, 0, 255) becomes 0xFFFF00FF.
        con->dwTransmitArgb = 0xFF000000u | (uint32_t(cbRed) << 16) | (uint32_t(cbGreen) << 8) | cbBlue;
        con->dwTransmit = 0;
        // At 16 bits the three values are channel values already.
        con->wTransmit_16 = device.params.nBpp == 16
                                ? static_cast<uint16_t>(PackPixel(con->pfScreen, cbRed, cbGreen, cbBlue,
                                                                  uint32_t(con->pfScreen.nAMax)))
                                : 0;
        return;
    }
    // Without a context, the device's own fields hold the colour.
    device.rgbTransmit = {cbRed, cbGreen, cbBlue};
    const DTPIXELFORMAT& f = device.pfScreen;
    switch (device.params.nBpp) {
    case 8:
        device.dwTransmitPixel = 0;  // palette number 0 is the transparent index
        break;
    case 16: {
        // Each byte is scaled to its channel's maximum before packing, and alpha is packed as 0.
        const uint32_t pixel = PackPixel(f, ScaleFromByte(cbRed, f.nRMax), ScaleFromByte(cbGreen, f.nGMax),
                                         ScaleFromByte(cbBlue, f.nBMax), 0);
        device.dwTransmitPixel = pixel;
        Report("※16bit色で　DDSetTransmit(BYTE cbRed,BYTE cbGreen,BYTE cbBlue)　は未対応！");
        // Unpacking the pixel and scaling each channel back to a byte shows the colour the 16-bit
        // format can actually hold, next to the requested one.
        const sChannels back = SplitPixel(f, pixel);
        const std::string line = FormatText("Tr %u RGB32(%d,%d,%d) -> RGB16(%u,%u,%u)", pixel, cbRed, cbGreen, cbBlue,
                                            ScaleToByte(back.r, f.nRMax), ScaleToByte(back.g, f.nGMax),
                                            ScaleToByte(back.b, f.nBMax));
        Report("%s", line.c_str());
        ErrorBoxTrace("%s", line.c_str());
        break;
    }
    default:
        // At 24 and 32 bits the key is plain 0xRRGGBB with no alpha, so (255, 0, 255) becomes
        // 0x00FF00FF.
        device.dwTransmitPixel = (uint32_t(cbRed) << 16) | (uint32_t(cbGreen) << 8) | cbBlue;
        break;
    }
}

bool DDSetTransmitFromFile(std::string_view szFileName) {
    if (!DDIsRunning()) return false;
    cBmpImage image;
    // Fails when the device is not running, the file cannot be loaded, or the image has no pixels.
    if (!LoadBmpFile(szFileName, image) || image.pixels.empty()) return false;
    sGraphicsDevice& device = GfxDevice();
    // pixels[0] is the top-left pixel, held as 0x..RRGGBB, so the shifts below split it into red,
    // green and blue.
    const uint32_t topLeft = image.pixels[0];
    const uint8_t red = uint8_t(topLeft >> 16), green = uint8_t(topLeft >> 8), blue = uint8_t(topLeft);
    DTCON* con = DTCon();
    switch (device.params.nBpp) {
    // At 8 bits only the RGB is remembered; the key pixel stays palette index 0.
    case 8:
        device.rgbTransmit = {red, green, blue};
        device.dwTransmitPixel = 0;
        return true;
    case 16:
        if (con) {
            // With a colour table, its first entry becomes the loader's key, whatever the top-left
            // pixel is.
            if (image.HasColorTable()) {
                const uint32_t first = image.colorTable[0];
                con->rgbLoaderKey = {uint8_t(first >> 16), uint8_t(first >> 8), uint8_t(first)};
            }
            // The ARGB is converted to the texture format and split into channel values, which
            // DDSetTransmit then packs unscaled at 16 bits.
            const sChannels c = SplitPixel(con->pfTexture, ArgbToPixel(con->pfTexture, topLeft));
            DDSetTransmit(uint8_t(c.r), uint8_t(c.g), uint8_t(c.b));
            Report("SetTrans(%s) lpDTCon->wTransmit_16 = (%x)", SjisForDisplay(szFileName).c_str(),
                   unsigned(con->wTransmit_16));
        } else {
            device.rgbTransmit = {red, green, blue};
            device.dwTransmitPixel = ArgbToPixel(device.pfScreen, topLeft);
        }
        return true;
    default:
        DDSetTransmit(red, green, blue);
        return true;
    }
}

// Only a context stores a loader key; without one the call does nothing.
void DDSetLoaderColorKey(uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue) {
    if (DTCON* con = DTCon()) con->rgbLoaderKey = {cbRed, cbGreen, cbBlue};
}

// The context's value takes precedence over the device's whenever a context exists.
uint32_t DDTransmitPixel() {
    if (const DTCON* con = DTCon()) return con->dwTransmit;
    return GfxDevice().dwTransmitPixel;
}
