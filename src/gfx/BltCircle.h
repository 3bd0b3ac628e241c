#pragma once
// The circle: the disc of radius r around (scx, scy) of the source is copied
// around (cx, cy) of the destination as horizontal bands of step rows, each
// as wide as the circle at the band's middle row (trunc(sqrt(r^2 - y^2)),
// at most r - 1, on each side). The reach (rx, ry) limits the bands to rows
// -ry .. ry - 1 around the centre and the copied columns to scx - rx ..
// scx + rx of the source. With step 1 every row is a band of its own; with
// a larger step the band tops are r - step, r - 2 step, ... down to -r, a
// band that would end below ry moved up to end there and one that would
// start above -ry moved down to start there. The copies are opaque, or
// leave transparent pixels out with bTransparent, and are batched in
// texture mode. Nothing is drawn for a radius or step of 0 or less.
struct DDSURFACEDATA;

void DDBltCircle(DDSURFACEDATA* lpDst, int cx, int cy, int rx, int ry, int r, int step, DDSURFACEDATA* lpSrc, int scx,
                 int scy, bool bTransparent);
