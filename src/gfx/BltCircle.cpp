#include "gfx/BltCircle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gfx/Blit.h"
#include "gfx/DrawBatch.h"
#include "gfx/EffectPixels.h"
#include "gfx/RenderDevice.h"

namespace {

bool FitsInt(int64_t v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

struct sCircle {
    DDSURFACEDATA* lpDst;
    DDSURFACEDATA* lpSrc;
    int64_t cx, cy, r, scx, scy;
    int64_t left, right;  // the source columns the reach allows
    int64_t srcHeight;
    int nMode;

    // Half the circle's width at row offset y.
    int64_t HalfWidth(int64_t y) const {
        const int64_t square = r * r - y * y;
        if (square <= 0) return 0;
        const auto w = int64_t(std::sqrt(double(square)));
        return std::min(w, r - 1);
    }

    // Copies rows h .. h + rows - 1 (offsets from the centre), as wide as the
    // circle at row offset mid.
    void Band(int64_t h, int64_t rows, int64_t mid) const {
        const int64_t w = HalfWidth(mid);
        int64_t x0 = scx - w, width = 2 * w;
        if (x0 < left) {
            width -= left - x0;
            x0 = left;
        }
        if (x0 + width >= right) width = right - x0;
        // The band's rows that lie on the source.
        int64_t sy = scy + h, dy = cy + h;
        if (sy < 0) {
            rows += sy;
            dy -= sy;
            sy = 0;
        }
        rows = std::min(rows, srcHeight - sy);
        const int64_t dx = x0 - scx + cx;
        if (width <= 0 || rows <= 0 || !FitsInt(dx) || !FitsInt(dy)) return;
        DDBlt(lpDst, int(dx), int(dy), int(width), int(rows), lpSrc, int(x0), int(sy), nMode);
    }
};

}  // namespace

void DDBltCircle(DDSURFACEDATA* lpDst, int cx, int cy, int rx, int ry, int r, int step, DDSURFACEDATA* lpSrc, int scx,
                 int scy, bool bTransparent) {
    if (r <= 0 || step <= 0) return;
    int64_t srcWidth = 0, srcHeight = 0;
    {
        // The copies draw through DDBlt: the lock only checks the surfaces
        // and tells the source's size.
        cEffectPixels px(lpDst, lpSrc, false);
        if (!px.Ok()) return;
        srcWidth = px.Src().pixels.Width();
        srcHeight = px.Src().pixels.Height();
    }
    const sCircle circle{lpDst,
                         lpSrc,
                         cx,
                         cy,
                         r,
                         scx,
                         scy,
                         std::max<int64_t>(0, int64_t(scx) - rx),
                         std::min<int64_t>(int64_t(scx) + rx, srcWidth),
                         srcHeight,
                         bTransparent ? BLT_TRANSPARENT : BLT_OPAQUE};
    const int64_t reachY = ry;
    const bool ownBatch = DTCon() && !DDInBatch();
    if (ownBatch) BeginBatch(false);
    if (step == 1) {
        // Rows at ry and below are skipped.
        for (int64_t i = std::min<int64_t>(r, reachY) - 1; i >= -int64_t(r); --i) {
            if (i < -reachY) break;
            circle.Band(i, 1, i);
        }
    } else {
        int64_t top = int64_t(r) - step;
        if (top >= reachY) top -= (top - reachY + step) / step * step;  // the bands skipped at ry and below
        for (int64_t h = top; h >= -int64_t(r); h -= step) {
            if (-reachY >= step + h) break;
            // Bands are kept inside the reach: moved up to end at ry, or
            // down to start at -ry.
            if (h + step > reachY) h = reachY - step;
            if (h < -reachY) h = -reachY;
            circle.Band(h, step, h + step / 2);
        }
    }
    if (ownBatch) EndBatch();
}
