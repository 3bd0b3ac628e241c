/*
 * Tints the whole screen in one of three ways, chosen by ScreenColorMode: a blended overlay when a
 * texture device exists, palette replacement at 8 bits per pixel, or nothing. cScreenColor::Set
 * records a new colour, a flash or a take-back and keeps the previous colour. Step runs once per
 * frame, works out the current alpha and leaves in m_Show what DrawScreenColor should apply.
 * SetScreenColor and StepScreenColor tie these to the world's instance, using the mode of the
 * moment.
 */
#include "stage/ScreenColor.h"

#include <algorithm>
#include <cmath>

#include "data/AnimeTables.h"
#include "gfx/BltAlpha.h"
#include "gfx/ChangeColor.h"
#include "gfx/RenderDevice.h"
#include "gfx/SurfaceLock.h"
#include "gfx/SystemSurfaces.h"
#include "gfx/TexturedDraw.h"
#include "stage/StageWorld.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// Strength is a percentage, and 100 times 2.55 gives 255.
constexpr double kPercentToAlpha = 2.55;

// Colour components outside 0..255 are clamped rather than wrapped.
uint8_t ToByte(int value) { return uint8_t(std::clamp(value, 0, 255)); }

// An alpha worked out in doubles: a strength outside 0..100 would take it
// beyond 0..255, so it is held there (before the conversion, which could
// otherwise overflow).
int AlphaOf(double value) { return int(std::clamp(value, 0.0, 255.0)); }

// The tint covers the whole frame; in texture mode while the virtual back
// buffer is on, through the work surface filled with the colour.
void DrawTint(DDSURFACEDATA* lpDst, const sScreenColorShow& show) {
    DTCON* con = DTCon();
    // Alpha 255 covers with opacity 0: nothing changes.
    if (!con || show.nAlpha >= 255) return;
    // With a virtual back buffer the tint is an alpha blit of the work surface filled with the
    // colour; if that surface yields no pixels, drawing falls through to DDChangeColor.
    if (con->bVirtualBackBuffer) {
        DDSURFACEDATA& work = SystemSurface(kSurfaceEffectWork);
        DDSURFACEDATA* resolved = DDResolveSurface(&work);
        if (cSurfacePixels* part = resolved ? resolved->Pixels() : nullptr) {
            // The colour is packed as opaque ARGB and converted to the surface's own pixel format.
            const uint32_t argb = 0xFF000000u | uint32_t(show.red) << 16 | uint32_t(show.green) << 8 | show.blue;
            ClearPixels(*part, 0, 0, kScreenWidth, kScreenHeight, ArgbToPixel(part->format, argb));
            DDBltAlpha(lpDst, 0, 0, kScreenWidth, kScreenHeight, &work, 0, 0, false, show.nAlpha);
            return;
        }
    }
    DDChangeColor(lpDst, 0, 0, kScreenWidth, kScreenHeight, show.nAlpha, show.red, show.green, show.blue);
}

}  // namespace

eScreenColorMode ScreenColorMode() {
    // A texture device takes precedence over the bit depth; without one, only an 8-bit palette can
    // be tinted.
    if (DTCon()) return SCREEN_COLOR_TEXTURE;
    return DDParams().nBpp == 8 ? SCREEN_COLOR_PALETTE : SCREEN_COLOR_NONE;
}

void cScreenColor::Clear() {
    // Everything is reset except the palette-tinted mark, so a palette left tinted is still
    // restored on the next Step; alpha 255 is the untinted state.
    const bool tinted = m_bPaletteTinted;
    *this = cScreenColor();
    m_nPrevAlpha = 255;
    m_bPaletteTinted = tinted;
}

void cScreenColor::Set(const sScreenColorParams& params, eScreenColorMode mode) {
    if (params.bBack) {
        // A take-back with nothing to take back changes nothing: in texture mode when no colour is
        // running, in palette mode when m_bSetSinceBack is not set; with no mode it always goes
        // ahead.
        const bool nothingToTakeBack = mode == SCREEN_COLOR_TEXTURE   ? !m_bActive
                                       : mode == SCREEN_COLOR_PALETTE ? !m_bSetSinceBack
                                                                      : false;
        if (nothingToTakeBack) return;
    }
    // The current colour becomes the previous one before it is overwritten; a take-back fades from
    // these saved values.
    m_nPrevRed = m_nRed;
    m_nPrevGreen = m_nGreen;
    m_nPrevBlue = m_nBlue;
    m_nPrevStrength = m_nStrength;
    m_nPrevAlpha = m_nAlpha;

    m_nRed = ToByte(params.nRed);
    m_nGreen = ToByte(params.nGreen);
    m_nBlue = ToByte(params.nBlue);
    m_nStrength = params.nStrength;
    m_bBack = params.bBack;
    // The time is given in tenths and converted to frames.
    m_nFrames = FramesOfTenths(params.nTime);
    m_bFlash = params.bFlash;
    m_nFlashes = params.nFlashes;
    m_bActive = true;
    m_nCount = 0;
    m_nFlashCount = 0;
    if (!params.bBack) {
        m_nAlpha = 0;
        // This mark is what later allows a take-back in palette mode.
        m_bSetSinceBack = true;
    } else {
        // The colour being taken back stays; it fades out from where it was.
        m_nRed = m_nPrevRed;
        m_nGreen = m_nPrevGreen;
        m_nBlue = m_nPrevBlue;
        m_nStrength = m_nPrevStrength;
        m_nAlpha = m_nPrevAlpha;
    }
}

void cScreenColor::Show(uint8_t red, uint8_t green, uint8_t blue, int nAlpha, eScreenColorMode mode) {
    m_Show = {sScreenColorShow::TINT, red, green, blue, nAlpha};
    if (mode == SCREEN_COLOR_PALETTE) m_bPaletteTinted = true;
}

void cScreenColor::Step(bool bOnlyDraw, eScreenColorMode mode) {
    // m_Show is reset on every step, so nothing is drawn unless this step fills it.
    m_Show = sScreenColorShow();
    if (!m_bActive) {
        if (m_bPaletteTinted && mode == SCREEN_COLOR_PALETTE) {
            // Whatever the blend was left at, no colour means the project's own palette.
            m_Show.nKind = sScreenColorShow::PROJECT_PALETTE;
            m_bPaletteTinted = false;
        }
        return;
    }
    if (mode == SCREEN_COLOR_NONE) {
        // With no tint mode the colour simply ends, unless the step only draws.
        if (!bOnlyDraw) m_bActive = false;
        return;
    }
    if (mode == SCREEN_COLOR_PALETTE && bOnlyDraw) return;  // the palette stays as it is

    const double full = m_nStrength * kPercentToAlpha;
    // e is the opacity reached so far on a 0..255 scale, the fraction count / frames of the full
    // strength; e.g. strength 50 over 10 frames at count 4 gives 0.4 * 127.5 = 51, so alpha 204.
    // With zero frames it jumps straight to full.
    const double e = m_nFrames == 0 ? full : double(m_nCount) / m_nFrames * m_nStrength * kPercentToAlpha;
    if (m_bFlash) {
        // Alpha is the inverse of opacity: 255 shows no tint and 0 shows the full colour.
        m_nAlpha = AlphaOf(255 - e);
        if (m_nCount >= m_nFrames) {
            // The flash snaps back to no tint.
            if (mode == SCREEN_COLOR_PALETTE) {
                m_Show.nKind = sScreenColorShow::PROJECT_PALETTE;
                m_bPaletteTinted = false;
            } else {
                Show(m_nRed, m_nGreen, m_nBlue, 255, mode);
            }
            // Each completed flash restarts the count, and the colour ends after m_nFlashes
            // flashes; with m_nFlashes 0 or less it ends after the first.
            if (!bOnlyDraw) {
                m_nCount = 0;
                if (++m_nFlashCount >= m_nFlashes) m_bActive = false;
            }
        } else {
            Show(m_nRed, m_nGreen, m_nBlue, m_nAlpha, mode);
            if (!bOnlyDraw) ++m_nCount;
        }
        return;
    }
    if (m_bBack) {
        // A take-back fades from the previous alpha up to 255; e.g. starting from 100 over 10
        // frames, count 5 gives 0.5 * 155 + 100 = 177.
        m_nAlpha = m_nFrames == 0
                       ? 255
                       : AlphaOf(double(m_nCount) / m_nFrames * (255 - m_nPrevAlpha) + m_nPrevAlpha);
        Show(m_nPrevRed, m_nPrevGreen, m_nPrevBlue, m_nAlpha, mode);
        if (!bOnlyDraw) {
            // The step at count == frames draws alpha 255 once before the colour ends.
            if (m_nCount >= m_nFrames)
                m_bActive = false;
            else
                ++m_nCount;
        }
        return;
    }
    m_nAlpha = AlphaOf(255 - e);
    Show(m_nRed, m_nGreen, m_nBlue, m_nAlpha, mode);
    if (!bOnlyDraw) {
        // At full strength the tint stays; only a colour of strength 0 ends.
        if (m_nCount < m_nFrames)
            ++m_nCount;
        else if (m_nStrength == 0)
            m_bActive = false;
    }
}

void SetScreenColor(cStageWorld& world, int nRed, int nGreen, int nBlue, int nStrength, bool bBack, int nTime,
                    bool bFlash, int nFlashes) {
    world.m_ScreenColor.Set({nRed, nGreen, nBlue, nStrength, bBack, nTime, bFlash, nFlashes}, ScreenColorMode());
}

void StepScreenColor(cStageWorld& world, bool bOnlyDraw) { world.m_ScreenColor.Step(bOnlyDraw, ScreenColorMode()); }

void DrawScreenColor(DDSURFACEDATA* lpDst, const cScreenColor& color) {
    const sScreenColorShow& show = color.m_Show;
    // Nothing is applied while the record is empty or DDIsRunning returns false.
    if (show.nKind == sScreenColorShow::NOTHING || !DDIsRunning()) return;
    switch (ScreenColorMode()) {
    case SCREEN_COLOR_TEXTURE:
        // Only a TINT record is drawn here; Step fills PROJECT_PALETTE records only in palette
        // mode.
        if (show.nKind == sScreenColorShow::TINT) DrawTint(lpDst, show);
        break;
    case SCREEN_COLOR_PALETTE:
        // In palette mode the screen palette is replaced on every frame that has a record, either
        // by the project's own palette or by one blended toward the colour.
        if (show.nKind == sScreenColorShow::PROJECT_PALETTE)
            DDSetScreenPalette(DDPaletteNumbers());
        else
            DDSetScreenPalette(TintedPalette(DDPaletteNumbers(), show.red, show.green, show.blue, show.nAlpha));
        break;
    case SCREEN_COLOR_NONE:
        break;
    }
}

// Blends the project palette toward the colour by alpha a through BlendPalette, then sets peFlags
// to 1 on every resulting entry.
cPaletteEntries TintedPalette(const cPaletteEntries& project, uint8_t red, uint8_t green, uint8_t blue, int a) {
    cPaletteEntries tinted = BlendPalette(project, red, green, blue, a);
    for (PALETTEENTRY& entry : tinted) entry.peFlags = 1;
    return tinted;
}
