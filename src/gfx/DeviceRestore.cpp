// Bringing the screen back after the display was lost. On the CPU nothing
// is ever really lost; DDSimulateDeviceLoss makes it happen so that the
// restore paths, and the owners that redraw a surface whose bLost is set,
// can be exercised.
#include <vector>

#include "core/Report.h"
#include "core/ShiftJis.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Palette.h"
#include "gfx/SurfaceCreate.h"

namespace {

constexpr uint32_t kLostPixels = 0x5A5A5A5Au;  // what lost memory shows until it is restored

std::vector<DDSURFACEDATA*> RegistrySnapshot(sGraphicsDevice& device) {
    std::lock_guard lock(device.registryMutex);
    return device.registry;
}

// Makes a registered surface again the way it was first made: a file is
// loaded again, an empty surface comes back empty and its owner is told.
bool Remake(DDSURFACEDATA& sd) {
    const sSurfaceArgs& a = sd.args;
    if (sd.HasFile()) {
        const std::string file = sd.szFileName;
        return DDCreateSurfaceFromFile(&sd, file, a.bTransmit, a.nBpp, a.nDDMemoryType, a.nD3DMemoryType, nullptr,
                                       a.bPalIndex, sd.nMirrorWidth, sd.nMirrorHeight, true) == SURFACE_OK;
    }
    sd.bLost = 1;
    return DDCreateSurface(&sd, sd.nWidth, sd.nHeight, a.bTransmit, a.nDDMemoryType, a.nD3DMemoryType, nullptr, true);
}

}  // namespace

bool RestoreSurface() {
    DTCON* con = DTCon();
    if (!con) {
        Report("DDではDDRestoreSurfaceは未対応");
        return true;
    }
    // A device that was not lost has nothing to bring back.
    if (!con->bDeviceLost) return true;
    sGraphicsDevice& device = GfxDevice();
    Report("Restore In");
    const std::vector<DDSURFACEDATA*> surfaces = RegistrySnapshot(device);
    for (DDSURFACEDATA* sd : surfaces)
        if (sd->lpDT && sd->lpDT->nD3DMemoryType != DTMEMORYTYPE_SYSTEM) sd->lpDT->pixels.Free();
    device.BackBuffer.lpDT->pixels.Free();
    Report("a-");
    if (device.nResetRefusals > 0) {
        --device.nResetRefusals;
        Report("復旧失敗…リセット可能な状態ではありません…");
        return false;
    }
    Report("a");
    if (!device.BackBuffer.lpDT->pixels.Create(device.params.nWidth, device.params.nHeight,
                                               BytesPerPixel(device.params.nBpp)))
        return false;
    con->bSceneOpen = false;
    DDResetDrawState();
    for (size_t i = 0; i < surfaces.size(); ++i) {
        DDSURFACEDATA& sd = *surfaces[i];
        Report("i = %d lpSD->szSurfaceType = %s lpSD->szFileName = %s Size = (%d,%d)", int(i), sd.szSurfaceType.c_str(),
               SjisForDisplay(sd.szFileName).c_str(), sd.nWidth, sd.nHeight);
        if (!Remake(sd)) Report("Err");
    }
    con->bDeviceLost = false;
    Report("Restore Out");
    return true;
}

bool DDIsPrimaryLost() { return !DTCon() && GfxDevice().bPrimaryLost; }

bool DDRestore() {
    if (DTCon()) {
        Report("D3DではDDRestoreは未対応");
        return true;
    }
    sGraphicsDevice& device = GfxDevice();
    if (!device.bRunning) return true;
    device.bPrimaryLost = false;
    device.BackBuffer.lpDDS->pixels.Fill(0);
    bool ok = true;
    for (DDSURFACEDATA* sd : RegistrySnapshot(device)) {
        if (!sd->lpDDS || !sd->lpDDS->bSurfaceLost) continue;
        sd->lpDDS->bSurfaceLost = false;
        sd->lpDDS->pixels.Fill(PalNumToRGB(0));
        if (sd->nMemoryType != DDMEMORYTYPE_VIDEO) continue;
        if (!Remake(*sd)) {
            Report("DDRestore Err %s", SjisForDisplay(sd->szFileName).c_str());
            ok = false;
        }
    }
    if (device.params.nBpp == 8) device.aScreenPalette = device.aPalette;
    return ok;
}

void DDSimulateDeviceLoss() {
    sGraphicsDevice& device = GfxDevice();
    if (!device.bRunning) return;
    if (DTCON* con = DTCon()) {
        con->bDeviceLost = true;
        return;
    }
    device.bPrimaryLost = true;
    device.BackBuffer.lpDDS->pixels.Fill(kLostPixels);
    for (DDSURFACEDATA* sd : RegistrySnapshot(device)) {
        if (!sd->lpDDS || sd->nMemoryType != DDMEMORYTYPE_VIDEO) continue;
        sd->lpDDS->bSurfaceLost = true;
        sd->lpDDS->pixels.Fill(kLostPixels);
    }
}

void DDSimulateResetRefusals(int n) { GfxDevice().nResetRefusals = n; }
