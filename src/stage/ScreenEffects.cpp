/*
 * Advances the stage's one screen effect once per drawn frame and redraws the composed frame
 * transformed by it. StepScreenEffect copies the state into m_ScrEffectShown before it advances
 * anything, so each frame draws the state from before its own step. PrepareScreenEffectTarget and
 * DrawScreenEffect read only that copy. The render half copies the composed back buffer into a
 * work surface, fills the back buffer with palette number 16, then copies the work surface back
 * moved, cut, stretched or turned, so whatever the transform leaves uncovered shows that colour.
 */
#include "stage/ScreenEffects.h"

#include <algorithm>
#include <cmath>

#include "data/AnimeTables.h"
#include "gfx/Blit.h"
#include "gfx/BltCircle.h"
#include "gfx/BltLens.h"
#include "gfx/BltMosaic.h"
#include "gfx/BltRotate.h"
#include "gfx/DrawStateScope.h"
#include "gfx/Palette.h"
#include "gfx/RenderDevice.h"
#include "gfx/SystemSurfaces.h"
#include "stage/BackgroundLayers.h"
#include "stage/EffectStrips.h"
#include "stage/StageDraw.h"
#include "stage/StageWorld.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr uint32_t kUncovered = 16;  // the palette number shown where the frame moved away

// Shakes: the offset runs to +amplitude and back to -amplitude, so that
// the shake count is met in the effect's time.
void MoveShakeOffset(EFFECTSTATE& s) {
    const double amplitude = s.P(1);
    // One shake travels four amplitudes (0 to +amplitude, back through 0 to -amplitude, and back
    // to 0), spread over the effect's frames. Example: amplitude 8 and 2 shakes in 64 frames give
    // 8 × 2 × 4 / 64 = 1 dot a frame.
    const double speed = amplitude * s.P(2) * 4 / (double(s.Time()) * kFramesPerTenth);
    s.dOffset += s.nB * speed;
    // nB holds the direction of travel; at either end the offset is pinned to that end and the
    // direction turns.
    if (s.dOffset >= amplitude) {
        s.dOffset = amplitude;
        s.nB = -1;
    } else if (s.dOffset <= -amplitude) {
        s.dOffset = -amplitude;
        s.nB = 1;
    }
}

// What a frame changes after it is drawn, before the value advances.
void AfterScreenFrame(EFFECTSTATE& s, bool bOnlyDraw) {
    switch (s.nKind) {
    case SCREEN_SHAKE_X:
    case SCREEN_SHAKE_Y:
        if (!bOnlyDraw) MoveShakeOffset(s);
        break;
    case SCREEN_WAVE_ROWS:
    case SCREEN_WAVE_COLUMNS:
        if (!bOnlyDraw) s.nCount = (s.nCount + 1) % 360;
        break;
    case SCREEN_BLINK:
        // The phase flips when the count reaches P(1), even in a still frame; only the counting
        // waits for play frames.
        if (s.nA >= s.P(1)) {
            s.nA = 0;
            s.nB ^= 1;
        }
        if (!bOnlyDraw) ++s.nA;
        break;
    default: break;
    }
}

// The move's position for the frame after this one.
void PlaceMove(EFFECTSTATE& s) {
    const double time = s.Time();
    // Linear from (P(1), P(2)) towards (P(3), P(4)) by dValue out of the time, truncated towards
    // zero. Example: P(1) 0, P(3) 100, time 50 and dValue 25 give nA 50.
    s.nA = int(std::trunc((s.P(3) - s.P(1)) / time * s.dValue + s.P(1)));
    s.nB = int(std::trunc((s.P(4) - s.P(2)) / time * s.dValue + s.P(2)));
}

// Rows start..start+size (columns, unless bRows) of the frame moved
// sideways (up or down) by shift.
void DrawStrip(DDSURFACEDATA* back, DDSURFACEDATA* work, int start, int size, int shift, bool bRows) {
    if (bRows)
        DDBlt(back, shift, start, kWidth, size, work, 0, start, BLT_OPAQUE);
    else
        DDBlt(back, start, shift, size, kHeight, work, start, 0, BLT_OPAQUE);
}

struct sCentre {
    int x = kWidth / 2, y = kHeight / 2;
};

sCentre HeroCentre(const cStageWorld& world) {
    sCentre centre;
    // Without a hero the centre stays at the middle of the frame.
    if (const cChara* hero = world.m_pHero.get()) {
        centre.x = int(std::floor(hero->m_dX)) - ScreenLeft(world) + hero->m_nWidth / 2;
        centre.y = int(std::floor(hero->m_dY)) - ScreenTop(world) + hero->m_nHeight / 2;
    }
    return centre;
}

// Strips cut across the frame, each moved along its own shift.
void DrawSplit(DDSURFACEDATA* back, DDSURFACEDATA* work, const EFFECTSTATE& s, bool bRows) {
    ForEachSplitStrip(s, bRows ? kHeight : kWidth, [&](int start, int size, int shift) {
        DrawStrip(back, work, start, size, shift, bRows);
    });
}

void DrawWave(DDSURFACEDATA* back, DDSURFACEDATA* work, const EFFECTSTATE& s, bool bRows) {
    ForEachWaveBand(s, bRows ? kHeight : kWidth, [&](int start, int size, int shift) {
        DrawStrip(back, work, start, size, shift, bRows);
    });
}

void DrawZoom(DDSURFACEDATA* back, DDSURFACEDATA* work, const EFFECTSTATE& s, sCentre centre) {
    const double f = s.dValue / kWidth;
    // From f = 1 up, a smaller window around the centre is stretched over the whole frame and kept
    // inside it. Example: dValue 1280 gives f 2 and a 320 x 240 window, and a centre at x 100
    // gives left = clamp(-60, 0, 320) = 0.
    if (f >= 1) {
        const int w = int(kWidth / f), h = int(kHeight / f);
        const int left = std::clamp(centre.x - w / 2, 0, kWidth - w);
        const int top = std::clamp(centre.y - h / 2, 0, kHeight - h);
        DDBltStretch(back, 0, 0, kWidth, kHeight, work, left, top, w, h, BLT_OPAQUE);
        return;
    }
    // Below 1 the whole frame shrinks about the middle of the screen, not about the centre; a size
    // of 0 draws nothing and leaves only the fill.
    const int w = int(kWidth * f), h = int(kHeight * f);
    if (w > 0 && h > 0)
        DDBltStretch(back, (kWidth - w) / 2, (kHeight - h) / 2, w, h, work, 0, 0, kWidth, kHeight, BLT_OPAQUE);
}

}  // namespace

void StepScreenEffect(cStageWorld& world, bool bOnlyDraw) {
    EFFECTSTATE& s = world.m_ScrEffect;
    world.m_ScrEffectShown = s;
    if (!s.Running()) return;
    AfterScreenFrame(s, bOnlyDraw);
    if (bOnlyDraw) return;
    if (AdvanceEffect(s)) {
        // An effect that AdvanceEffect reports as finished is reset to its defaults.
        s = EFFECTSTATE{};
        return;
    }
    if (s.nKind == SCREEN_MOVE) PlaceMove(s);
}

void PrepareScreenEffectTarget(const cStageWorld& world) {
    const DTCON* con = DTCon();
    const bool on = world.m_ScrEffectShown.Running();
    // Switches only when the wanted state differs from the device's, and does nothing while no
    // device is open.
    if (con && con->bVirtualBackBuffer != on) DDSetVirtualBackBuffer(on);
}

void DrawScreenEffect(DDSURFACEDATA* back, const cStageWorld& world, const cStageBackgrounds& backgrounds) {
    const EFFECTSTATE& s = world.m_ScrEffectShown;
    if (!s.Running() || s.nKind <= SCREEN_NONE || s.nKind > SCREEN_MOSAIC) return;
    if (s.nKind == SCREEN_BLINK) {
        // The first phase shows only the backgrounds.
        if (s.nB == 0) {
            const double vx = ViewOriginX(world), vy = ViewOriginY(world);
            backgrounds.DrawBack(back, world.m_Stage.m_Backgrounds, vx, vy);
            backgrounds.DrawFront(back, world.m_Stage.m_Backgrounds, vx, vy);
        }
        return;
    }
    DDSURFACEDATA* work = &SystemSurface(kSurfaceEffectWork);
    const auto wholePictures = cDrawStateScope::AlphaIgnored();
    DDBlt(work, 0, 0, kWidth, kHeight, back, 0, 0, BLT_OPAQUE);
    DDFillPal(back, 0, 0, kWidth, kHeight, kUncovered);
    const sCentre hero = HeroCentre(world);
    const int v = s.Value();
    switch (s.nKind) {
    case SCREEN_MOVE: DDBlt(back, s.nA, s.nB, kWidth, kHeight, work, 0, 0, BLT_OPAQUE); break;
    case SCREEN_SHAKE_X: DDBlt(back, int(s.dOffset), 0, kWidth, kHeight, work, 0, 0, BLT_OPAQUE); break;
    case SCREEN_SHAKE_Y: DDBlt(back, 0, int(s.dOffset), kWidth, kHeight, work, 0, 0, BLT_OPAQUE); break;
    case SCREEN_SPLIT_ROWS: DrawSplit(back, work, s, true); break;
    case SCREEN_SPLIT_COLUMNS: DrawSplit(back, work, s, false); break;
    case SCREEN_WAVE_ROWS: DrawWave(back, work, s, true); break;
    case SCREEN_WAVE_COLUMNS: DrawWave(back, work, s, false); break;
    case SCREEN_ROTATE:
        DDBltRotate(back, kWidth / 2, kHeight / 2, kWidth, kHeight, kWidth / 2, kHeight / 2, v, work, 0, 0, false);
        break;
    case SCREEN_CIRCLE:
        DDBltCircle(back, hero.x, hero.y, std::max(hero.x, kWidth - hero.x), std::max(hero.y, kHeight - hero.y), v,
                    s.P(3), work, hero.x, hero.y, false);
        break;
    case SCREEN_ZOOM: DrawZoom(back, work, s, hero); break;
    case SCREEN_LENS: {
        const int cx = hero.x + s.P(3), cy = hero.y + s.P(4);
        // The lens radius is √2 times the centre's largest distance to an edge, which reaches
        // every corner: a centre at (320, 240) gives reach 320 and radius 452.
        const int reach = std::max(std::max(cx, kWidth - cx), std::max(cy, kHeight - cy));
        DDBltLens(back, cx, cy, int(std::sqrt(2.0) * reach), v, work, cx, cy, false);
        break;
    }
    // The block size is at least 1 even when the value is 0.
    case SCREEN_MOSAIC: DDBltMosaic(back, 0, 0, kWidth, kHeight, std::max(1, v), work, 0, 0, false); break;
    default: break;
    }
}
