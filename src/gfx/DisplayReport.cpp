// The display part of the report, written once the device is up. The CPU
// device has no video memory, acceleration or driver: those facts show as
// 0 or "×"; the texture limits are the ones this device applies.
#include "core/Report.h"
#include "gfx/GraphicsDevice.h"

void DDWriteDisplayReport() {
    const sGraphicsDevice& device = GfxDevice();
    Report("%s", device.params.bWindowed ? "Mode : Window" : "Mode : Fullscreen");
    Report("Bpp : %d", device.params.nBpp);
    const DTCON* con = device.lpDTCon.get();
    if (!con) {
        Report("VRAM Total : %.3fMB", 0.0);
        Report("VRAM Free : %.3fMB", 0.0);
        Report("RR : %u", unsigned(cVerticalBlank::kRefreshRate));
        return;
    }
    Report("DirectDraw : ×");
    Report("Direct3D : ×");
    Report("AGP : ×");
    Report("---デバイス%d", 0);
    Report("Destination : %s", "CPU");
    Report("VRAM : %s", "0 MB");
    Report("TextureMem : %dMB", 0);
    Report("TextureMaxSize : (%d,%d)", con->nMaxTextureWidth, con->nMaxTextureHeight);
    if (con->bDynamicTextures) Report("D3DCAPS2_DYNAMICTEXTURES");
    if (con->bSquareOnly) Report("D3DPTEXTURECAPS_SQUAREONLY");
    if (con->bPow2) Report("D3DPTEXTURECAPS_POW2");
}
