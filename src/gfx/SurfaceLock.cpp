/*
 * Gives direct access to a surface's pixels in memory. DDResolveSurface follows an alias to its
 * base and then applies the device's redirect. The two lock functions fill a DDLOCKEDRECT from the
 * texture part or the plain part, depending on the back end.
 */
#include "gfx/SurfaceLock.h"

#include "core/Report.h"
#include "gfx/RenderDevice.h"

namespace {
bool LockPixels(cSurfacePixels* part, DDLOCKEDRECT& lock) {
    // An empty buffer counts as a failed lock.
    if (!part || part->pixels.Empty()) return false;
    lock.lpBits = part->pixels.Bits();
    lock.nPitch = part->pixels.Pitch();
    lock.nBytesPerPixel = part->pixels.BytesPerPixel();
    lock.nWidth = part->pixels.Width();
    lock.nHeight = part->pixels.Height();
    return true;
}
}  // namespace

DDSURFACEDATA* DDResolveSurface(DDSURFACEDATA* lpSD) {
    if (!lpSD) return nullptr;
    // Only an alias without parts of its own follows its base.
    if (lpSD->lpBase && !lpSD->HasParts()) lpSD = lpSD->lpBase;
    return DDRedirectTarget(lpSD);
}

bool DDLockSurface(DDSURFACEDATA* lpSD, DDLOCKEDRECT& lock) {
    // The lock is cleared first, so any failure leaves every field zero.
    lock = {};
    DDSURFACEDATA* target = DDResolveSurface(lpSD);
    if (!target) return false;
    if (DTCon()) {
        if (LockPixels(target->lpDT.get(), lock)) return true;
        Report("FAILED( lpSD->lpDT->lpSurface->LockRect(&(lock), NULL, 0) )");
        return false;
    }
    return DDLock(target, lock);
}

void DDUnlockSurface(DDSURFACEDATA*) {
    // The pixels were never copied out: nothing to write back.
}

bool DDLock(DDSURFACEDATA* lpSD, DDLOCKEDRECT& lock) {
    lock = {};
    if (DTCon()) {
        Report("D3DではDDLockは未対応");
        return false;
    }
    return lpSD && LockPixels(lpSD->lpDDS.get(), lock);
}
