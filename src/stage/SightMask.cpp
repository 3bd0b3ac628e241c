/*
 * Builds the mask that covers everything beyond the hero's sight, and draws it over the frame.
 * BuildSightMask rebuilds the mask surface only when the hero's sight range or mode changes. The
 * surface is a palette-16 cover 2r + 1280 by 2r + 960 dots, with a transparent disc or square of
 * radius r at its middle. DrawSightMask copies a 640 x 480 window out of it, placed so that the
 * hole lands on the character's centre, or ahead of it in the forward modes.
 */
#include "stage/SightMask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/AppServices.h"
#include "core/Report.h"
#include "data/SystemData.h"
#include "gfx/Blit.h"
#include "gfx/BltCircle.h"
#include "gfx/Palette.h"
#include "gfx/RenderDevice.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/TexturedDraw.h"
#include "gfx/Transmit.h"
#include "stage/StageDraw.h"
#include "stage/StageWorld.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr uint32_t kCoverPalette = 16;
constexpr uint32_t kClearPalette = 0;  // transparent

bool ForwardMode(int mode) { return mode == SIGHT_CIRCLE_FORWARD || mode == SIGHT_SQUARE_FORWARD; }
bool CircleMode(int mode) { return mode == SIGHT_CIRCLE || mode == SIGHT_CIRCLE_FORWARD; }

// The disc is copied out of a 2r x 2r surface that is transparent all
// over: where it lands the mask becomes transparent. Projects without a
// palette fill it with the transparent pixel itself, the others with
// palette number 0. Masks are built outside the drawing, where no batch
// holds the copies back: they are done before the hole is released.
bool PunchDisc(DDSURFACEDATA& mask, int r) {
    DDSURFACEDATA hole;
    if (!DDCreateSurface(&hole, 2 * r, 2 * r, 1, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM)) return false;
    if (SystemData().m_nImageColorMode == 1) {
        cSurfacePixels* part = hole.Pixels();
        if (!part) return false;
        // With a device open the pixels are cleared to 0, otherwise to the surface's transparent
        // pixel value.
        ClearPixels(*part, 0, 0, 2 * r, 2 * r, DTCon() ? 0u : DDTransmitPixel());
    } else {
        DDClearPal(&hole, kClearPalette);
    }
    DDBltCircle(&mask, mask.nWidth / 2, mask.nHeight / 2, mask.nWidth, mask.nHeight, r, 1, &hole, r, r, false);
    return true;
}

}  // namespace

cSightMask::cSightMask() = default;
cSightMask::~cSightMask() = default;

DDSURFACEDATA* cSightMask::Surface() const { return m_pSurface && m_pSurface->HasParts() ? m_pSurface.get() : nullptr; }

void cSightMask::Release() {
    m_pSurface.reset();
    m_nRadius = -1;
    m_nMode = SIGHT_NONE;
}

bool cSightMask::Build(int nRadius, int nMode) {
    // Any failure below leaves the mask released.
    Release();
    auto mask = std::make_unique<DDSURFACEDATA>();
    // A screen's size on each side of the hole lets a screen-sized window slide over it. A
    // character's centre anywhere on screen places the window between r and r + 640 dots from the
    // left, which stays inside the surface.
    const int width = 2 * nRadius + 2 * kScreenWidth, height = 2 * nRadius + 2 * kScreenHeight;
    if (!DDCreateSurface(mask.get(), width, height, 1, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM)) return false;
    DDClearPal(mask.get(), kCoverPalette);
    // A radius of 0 leaves the whole frame covered.
    if (nRadius > 0) {
        if (CircleMode(nMode)) {
            if (!PunchDisc(*mask, nRadius)) return false;
        } else {
            DDFillPal(mask.get(), width / 2 - nRadius, height / 2 - nRadius, 2 * nRadius, 2 * nRadius, kClearPalette);
        }
    }
    m_pSurface = std::move(mask);
    m_nRadius = nRadius;
    m_nMode = nMode;
    return true;
}

int SightRadius(const cChara& chara) {
    // The range is read as an unsigned byte, capped, and counted in half blocks: a range of 5
    // gives 80 dots.
    const int range = std::min<int>(uint8_t(chara.m_Record.m_nSight), kMaxSightRange);
    return range * kHalfBlockDots;
}

int SightMode(const cChara& chara) { return chara.m_Record.m_nSightMode; }

void BuildSightMask(cStageWorld& world) {
    cSightMask& mask = world.m_SightMask;
    const cChara* hero = world.m_pHero.get();
    if (!hero || SightMode(*hero) == SIGHT_NONE || !DDIsRunning()) {
        mask.Release();
        return;
    }
    const int radius = SightRadius(*hero), mode = SightMode(*hero);
    // The same range again leaves the mask as it is.
    if (mask.Surface() && mask.Radius() == radius && mask.Mode() == mode) return;
    if (!mask.Build(radius, mode)) {
        mask.Release();
        ErrorBox("メモリが不足しています！");
        AppServices().PostCloseRequest();
    }
}

void DrawSightMask(DDSURFACEDATA* lpDst, const cStageWorld& world, const cChara& chara) {
    const int mode = SightMode(chara);
    DDSURFACEDATA* mask = world.m_SightMask.Surface();
    if (mode == SIGHT_NONE || !mask) return;
    const int r = world.m_SightMask.Radius();
    const int screenX = int(std::floor(chara.m_dX)) - ScreenLeft(world);
    const int screenY = int(std::floor(chara.m_dY)) - ScreenTop(world);
    int sx = mask->nWidth / 2 - chara.m_nWidth / 2 - screenX;
    // Facing right (m_nDir 1), the window shifts so the hole's centre sits r dots right of the
    // character's left edge, which puts the disc's left edge there. Facing left, its right edge
    // sits at about the character's right edge, so the sight lies in front.
    if (ForwardMode(mode)) {
        const int f = chara.m_nDir == 1 ? 1 : -1;
        sx += f * (chara.m_nWidth / 2) - f * r;
    }
    sx = std::clamp(sx, 0, mask->nWidth - kScreenWidth);
    const int sy = std::clamp(mask->nHeight / 2 - chara.m_nHeight / 2 - screenY, 0, mask->nHeight - kScreenHeight);
    DDBlt(lpDst, 0, 0, kScreenWidth, kScreenHeight, mask, sx, sy, BLT_TRANSPARENT);
}
