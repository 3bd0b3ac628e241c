/*
 * Fades a scene one frame per call by turning a phase angle in degrees into a sine, then into
 * either a black cover opacity or a brightness factor out of 256. DrawSceneFade picks the path
 * from the running back end: a cover in texture mode, a blended screen palette at 8 bits, or
 * scaled back-buffer pixels otherwise. cSceneFade holds separate in and out phases, and each call
 * moves its phase one step towards its end.
 */
#include "gfx/SceneFade.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Report.h"
#include "gfx/ChangeColor.h"
#include "gfx/Palette.h"
#include "gfx/RenderDevice.h"
#include "gfx/SurfaceLock.h"

namespace {

constexpr int kClearPhase = 90;
constexpr int kBlackPhase = 0;

// sin of a phase in degrees. Both tables (255 and 256 steps) are taken from
// the same value so that the cover and the palette fade agree.
double FadeSine(int nPhase) { return std::sin(double(nPhase) * std::numbers::pi / 180.0); }

// A step below 1 would never end the fade.
int StepOf(int nStep) { return std::max(1, nStep); }

// Each channel is multiplied by factor and shifted right by 8, so a factor of 256 leaves it
// unchanged and 128 halves it (200 becomes 100).
template <class T>
void ScaleRows(const DDLOCKEDRECT& lock, const DTPIXELFORMAT& f, uint32_t factor) {
    auto scale = [factor](uint32_t channel) { return (channel * factor) >> 8; };
    for (int y = 0; y < lock.nHeight; ++y) {
        T* row = static_cast<T*>(lock.lpBits) + size_t(y) * size_t(lock.nPitch);
        for (int x = 0; x < lock.nWidth; ++x) {
            const sChannels c = SplitPixel(f, row[x]);
            // Bits outside the colour channels (the unused top byte) stay.
            const uint32_t others = row[x] & ~PackPixel(f, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0);
            row[x] = T(others | PackPixel(f, scale(c.r), scale(c.g), scale(c.b), 0));
        }
    }
}

}  // namespace

int FadeCoverOpacity(int nPhase) { return 255 - int(std::trunc(255.0 * FadeSine(nPhase))); }

int FadePaletteFactor(int nPhase) { return int(std::trunc(256.0 * FadeSine(nPhase))); }

void DrawSceneFade(int nPhase) {
    if (!DDIsRunning()) return;
    // Texture mode draws the cover quad and returns, so neither the palette nor the pixels are
    // touched.
    if (DTCon()) {
        // DDChangeColor covers at opacity (255 - alpha) / 255.
        DDChangeColor(DDBackBufferSurface(), 0, 0, DDParams().nWidth, DDParams().nHeight,
                      255 - FadeCoverOpacity(nPhase), 0, 0, 0);
        return;
    }
    const int factor = FadePaletteFactor(nPhase);
    if (DDParams().nBpp == 8) {
        DDSetScreenPalette(BlendPalette(DDPaletteNumbers(), 0, 0, 0, factor));
        return;
    }
    DDFade_UnPal(DDBackBufferSurface(), factor);
}

void DDFade_UnPal(DDSURFACEDATA* lpSD, int nFactor) {
    if (DTCon()) {
        Report("D3DではDDFade_UnPalは未対応");
        return;
    }
    DDSURFACEDATA* target = DDResolveSurface(lpSD);
    const cSurfacePixels* part = target ? target->Pixels() : nullptr;
    DDLOCKEDRECT lock;
    // An 8-bit surface or one that cannot be locked is left untouched; 8-bit fading goes through
    // the screen palette in DrawSceneFade instead.
    if (!part || part->nBpp == 8 || !DDLockSurface(lpSD, lock)) return;
    // The clamp keeps each scaled channel no larger than the original, so an out-of-range factor
    // can never brighten or overflow a channel.
    const uint32_t factor = uint32_t(std::clamp(nFactor, 0, 256));
    // Pixels of any other byte size are not scaled, but the surface is still unlocked.
    if (lock.nBytesPerPixel == 2)
        ScaleRows<uint16_t>(lock, part->format, factor);
    else if (lock.nBytesPerPixel == 4)
        ScaleRows<uint32_t>(lock, part->format, factor);
    DDUnlockSurface(lpSD);
}

bool cSceneFade::In(int nStep) {
    if (m_nInPhase >= kClearPhase) {
        DrawSceneFade(kClearPhase);
        m_nInPhase = kBlackPhase;
        return true;
    }
    DrawSceneFade(m_nInPhase);
    // The step is capped so the phase lands exactly on 90; with step 25 it goes 0, 25, 50, 75 and
    // then 90, and the fifth call completes.
    m_nInPhase += std::min(kClearPhase - m_nInPhase, StepOf(nStep));
    return false;
}

bool cSceneFade::Out(int nStep) {
    if (m_nOutPhase <= kBlackPhase) {
        DrawSceneFade(kBlackPhase);
        m_nOutPhase = kClearPhase;
        return true;
    }
    DrawSceneFade(m_nOutPhase);
    // The cap keeps the phase from going below 0; a step of 0 or less is raised to 1 so the fade
    // always ends.
    m_nOutPhase -= std::min(m_nOutPhase - kBlackPhase, StepOf(nStep));
    return false;
}

void cSceneFade::Reset() {
    m_nInPhase = kBlackPhase;
    m_nOutPhase = kClearPhase;
}

cSceneFade& SceneFade() {
    static cSceneFade fade;
    return fade;
}
