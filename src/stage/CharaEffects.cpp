/*
 * Drives a character's draw effect in two halves. StepCharaEffect copies the live state into
 * m_EffectShown before advancing it, counts the blink and translucency phases and the wave
 * counter, and resets the state once AdvanceEffect reports the end, marking a dead character's
 * death as played. DrawCharaEffect reads only that shown copy and sends each kind to its blit
 * routine. The rotations and the kinds from the lens on read source pixels, so a mirrored frame
 * goes through the work surface first.
 */
#include "stage/CharaEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gfx/Blit.h"
#include "gfx/BltAlpha.h"
#include "gfx/BltBlur.h"
#include "gfx/BltCircle.h"
#include "gfx/BltLens.h"
#include "gfx/BltMix.h"
#include "gfx/BltMosaic.h"
#include "gfx/BltRotate.h"
#include "gfx/DrawStateScope.h"
#include "gfx/RenderDevice.h"
#include "gfx/SystemSurfaces.h"
#include "stage/EffectStrips.h"
#include "stage/PictureFrame.h"
#include "stage/StageObjects.h"

namespace {

constexpr int kTranslucentAlpha = 128;
constexpr int kBlurTintColor = 31;  // what a blur becomes where pixels are palette indices

// A blinking or translucent character changes phase every p1 frames; the
// first phase lasts one frame more.
void CountPhase(EFFECTSTATE& s, bool bOnlyDraw) {
    // The flip is tested before the count, and the shown copy is taken before the step. So with p1
    // = 3, draws show the first phase for 4 frames and every later phase for 3.
    if (s.nA >= s.P(1)) {
        s.nA = 0;
        s.nB ^= 1;
    }
    // A still frame does not count, but a counter already at p1 still flips the phase.
    if (!bOnlyDraw) ++s.nA;
}

// True only when DTCon() is false and the display runs at 8 bits per pixel.
bool PaletteIndexed() { return !DTCon() && DDParams().nBpp == 8; }

// The pixel routines read a texture-mode mirror alias as its base, the
// right way round: a mirrored frame is first copied, mirrored and without
// the character's tint, onto the work surface, and read from there.
sPictureFrame Readable(const sPictureFrame& f) {
    const DDSURFACEDATA* sheet = f.lpSheet;
    // A frame with no sheet, a sheet with no base, or one with parts is read where it is.
    if (!sheet || !sheet->lpBase || sheet->HasParts()) return f;
    sPictureFrame copy = f;
    copy.lpSheet = &SystemSurface(kSurfaceEffectWork);
    copy.sx = copy.sy = 0;
    const cDrawStateScope untinted(0xFFFFFFFFu, TOP_MODULATE, TOP_SELECTARG1);
    // The work surface is drawn at its origin, which is why sx and sy were set to 0.
    DDBlt(copy.lpSheet, 0, 0, f.nWidth, f.nHeight, f.lpSheet, f.sx, f.sy, BLT_OPAQUE);
    return copy;
}

void Copy(DDSURFACEDATA* dst, int x, int y, int w, int h, const sPictureFrame& f, int sx, int sy) {
    DDBlt(dst, x, y, w, h, f.lpSheet, f.sx + sx, f.sy + sy, BLT_TRANSPARENT);
}

// The four quarters moved diagonally outwards by v.
void DrawBurst(DDSURFACEDATA* dst, const sPictureFrame& f, int x, int y, int v) {
    // Halves are integer, so an odd size gives the right and bottom quarters the extra pixel:
    // width 7 splits into 3 and 4.
    const int hw = f.nWidth / 2, hh = f.nHeight / 2;
    Copy(dst, x - v, y - v, hw, hh, f, 0, 0);
    Copy(dst, x + hw + v, y - v, f.nWidth - hw, hh, f, hw, 0);
    Copy(dst, x - v, y + hh + v, hw, f.nHeight - hh, f, 0, hh);
    Copy(dst, x + hw + v, y + hh + v, f.nWidth - hw, f.nHeight - hh, f, hw, hh);
}

// Rows start..start+size (columns, unless bRows) of the frame moved
// sideways (up or down) by shift.
void DrawStrip(DDSURFACEDATA* dst, const sPictureFrame& f, int x, int y, int start, int size, int shift, bool bRows) {
    if (bRows)
        Copy(dst, x + shift, y + start, f.nWidth, size, f, 0, start);
    else
        Copy(dst, x + start, y + shift, size, f.nHeight, f, start, 0);
}

// The rows (columns) after the last whole strip are not drawn.
void DrawSplit(DDSURFACEDATA* dst, const sPictureFrame& f, int x, int y, const EFFECTSTATE& s, bool bRows) {
    ForEachSplitStrip(s, bRows ? f.nHeight : f.nWidth, [&](int start, int size, int shift) {
        DrawStrip(dst, f, x, y, start, size, shift, bRows);
    });
}

void DrawWave(DDSURFACEDATA* dst, const sPictureFrame& f, int x, int y, const EFFECTSTATE& s, bool bRows) {
    ForEachWaveBand(s, bRows ? f.nHeight : f.nWidth, [&](int start, int size, int shift) {
        DrawStrip(dst, f, x, y, start, size, shift, bRows);
    });
}

// A card turning about its vertical axis: narrower towards the edge-on
// moment, its back (the mirrored frame) showing in every other half turn.
void DrawCardTurn(DDSURFACEDATA* dst, const cChara& chara, const sPictureFrame& f, int x, int y, int r) {
    const int u = f.nWidth / 2;
    if (u <= 0 || r < 0) return;
    // d is how far each side is pulled in. With width 8 (u 4), r from 0 to 3 gives d from 0 to 3,
    // and r from 4 to 7 gives d from 3 back to 0, so the drawn width goes 8, 6, 4, 2 and back.
    const int d = (r / u) % 2 == 0 ? r % u : u - (r % u) - 1;
    // For width 8, r from 0 to 3 shows the front, 4 to 11 the back, and 12 to 19 the front again,
    // so each switch falls between two narrowest draws.
    const bool back = ((r + u) / f.nWidth) % 2 == 1;
    sPictureFrame shown = f;
    if (back) {
        const cCharaRecord& rec = chara.m_Record;
        // The back is the same cell looked up again with m_nDir != 1 as its flag. When that lookup
        // fails nothing is drawn, yet DrawCharaEffect still returns true.
        if (!FindPictureFrame(rec.m_nGraphicKind, rec.m_nGraphicNo, chara.m_nDrawnCell, chara.m_nDir != 1, shown))
            return;
    }
    if (f.nWidth - 2 * d <= 0) return;
    DDBltStretch(dst, x + d, y, f.nWidth - 2 * d, f.nHeight, shown.lpSheet, shown.sx, shown.sy, shown.nWidth,
                 shown.nHeight, BLT_TRANSPARENT);
}

void DrawLens(DDSURFACEDATA* dst, const sPictureFrame& f, int x, int y, const EFFECTSTATE& s) {
    const int dx = s.P(3), dy = s.P(4);
    // Half the width plus the larger offset, times the square root of 2: width 32 with offsets 3
    // and -5 gives int(1.414 × 21) = 29.
    const int radius = int(std::sqrt(2.0) * (std::max(std::abs(dx), std::abs(dy)) + f.nWidth / 2));
    DDBltLens(dst, x + f.nWidth / 2 + dx, y + f.nHeight / 2 + dy, radius, s.Value(), f.lpSheet,
              f.sx + f.nWidth / 2 + dx, f.sy + f.nHeight / 2 + dy, true);
}

}  // namespace

void StepCharaEffect(cChara& chara, bool bOnlyDraw) {
    EFFECTSTATE& s = chara.m_Effect;
    chara.m_EffectShown = s;
    if (!s.Running()) return;
    switch (s.nKind) {
    case CHARA_BLINK:
    case CHARA_TRANSLUCENT: CountPhase(s, bOnlyDraw); break;
    case CHARA_WAVE_ROWS:
    case CHARA_WAVE_COLUMNS:
        // The wave counter cycles through 0 to 359 and holds on a still frame.
        if (!bOnlyDraw) s.nCount = (s.nCount + 1) % 360;
        break;
    default: break;
    }
    // The end is checked only on a moving frame. When the end is reached the live state is reset,
    // but the shown copy keeps the last running state, so its final frame is still drawn.
    if (bOnlyDraw || !AdvanceEffect(s)) return;
    s = EFFECTSTATE{};
    if (chara.m_bDead) chara.m_bDeathPlayed = true;
}

bool DrawCharaEffect(DDSURFACEDATA* dst, const cChara& chara, const sPictureFrame& frame, int x, int y) {
    const EFFECTSTATE& s = chara.m_EffectShown;
    if (!s.Running() || s.nKind <= CHARA_EFFECT_NONE || s.nKind > CHARA_BLUR) return false;
    // Only these kinds read source pixels directly, so only they pay for Readable.
    const bool pixelRoutine = s.nKind == CHARA_ROTATE_A || s.nKind == CHARA_ROTATE_B || s.nKind >= CHARA_LENS;
    const sPictureFrame f = pixelRoutine ? Readable(frame) : frame;
    const int v = s.Value();
    const int cx = x + f.nWidth / 2, cy = y + f.nHeight / 2;
    switch (s.nKind) {
    case CHARA_BURST: DrawBurst(dst, f, x, y, v); break;
    case CHARA_SPLIT_ROWS: DrawSplit(dst, f, x, y, s, true); break;
    case CHARA_SPLIT_COLUMNS: DrawSplit(dst, f, x, y, s, false); break;
    case CHARA_WAVE_ROWS: DrawWave(dst, f, x, y, s, true); break;
    case CHARA_WAVE_COLUMNS: DrawWave(dst, f, x, y, s, false); break;
    case CHARA_BLINK:
        // Blink draws the frame only in phase 1. In phase 0 it still returns true, so the
        // character is not drawn at all.
        if (s.nB == 1) Copy(dst, x, y, f.nWidth, f.nHeight, f, 0, 0);
        break;
    case CHARA_ROTATE_A:
    case CHARA_ROTATE_B:
        DDBltRotate(dst, cx, cy, f.nWidth, f.nHeight, f.nWidth / 2, f.nHeight / 2, v, f.lpSheet, f.sx, f.sy, true);
        break;
    case CHARA_CARD_TURN: DrawCardTurn(dst, chara, f, x, y, v); break;
    case CHARA_CIRCLE:
        DDBltCircle(dst, cx, cy, f.nWidth / 2, f.nHeight / 2, v, s.P(3), f.lpSheet, f.sx + f.nWidth / 2,
                    f.sy + f.nHeight / 2, true);
        break;
    case CHARA_ENLARGE: {
        // dValue 32 draws the frame at its own size. The excess e is added to the width and
        // height, and half of it is taken off x and y: dValue 40 with width 16 draws 24 wide from
        // x - 4.
        const int e = int(std::trunc(s.dValue - 32));
        if (f.nWidth + e > 0 && f.nHeight + e > 0)
            DDBltStretch(dst, x - (e >> 1), y - (e >> 1), f.nWidth + e, f.nHeight + e, f.lpSheet, f.sx, f.sy,
                         f.nWidth, f.nHeight, BLT_TRANSPARENT);
        break;
    }
    case CHARA_LENS: DrawLens(dst, f, x, y, s); break;
    case CHARA_COLOR_CHANGE: DDBltMix(dst, x, y, f.nWidth, f.nHeight, f.lpSheet, f.sx, f.sy, true, s.P(3), v); break;
    case CHARA_TRANSLUCENT:
        if (s.nB == 0) DDBltAlpha(dst, x, y, f.nWidth, f.nHeight, f.lpSheet, f.sx, f.sy, true, kTranslucentAlpha);
        break;
    case CHARA_MOSAIC:
        DDBltMosaic(dst, x, y, f.nWidth, f.nHeight, std::max(1, v), f.lpSheet, f.sx, f.sy, true);
        break;
    case CHARA_BLUR:
        // In palette mode a blur is drawn as a mix towards the fixed index, with v in the same
        // place CHARA_COLOR_CHANGE passes it.
        if (PaletteIndexed())
            DDBltMix(dst, x, y, f.nWidth, f.nHeight, f.lpSheet, f.sx, f.sy, true, kBlurTintColor, v);
        else
            DDBltBlur(dst, x, y, f.nWidth, f.nHeight, v, v, f.lpSheet, f.sx, f.sy, true);
        break;
    default: return false;
    }
    return true;
}
