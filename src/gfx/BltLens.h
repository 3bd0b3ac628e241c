#pragma once
// The lens: a disc of radius nRadius (F) around (cx, cy) on the destination
// shows the source around (scx, scy) magnified, most at the centre (about
// G / w with G = trunc(sqrt(F^2 + w^2)) and w = nDistance) and joining the
// unchanged picture at the rim. The destination pixel at offset (i, j) with
// i^2 + j^2 <= F^2 reads the source at offset (trunc(i w / D + 0.5),
// trunc(j w / D + 0.5)), D = sqrt(G^2 - i^2 - j^2) ((i, j) itself where D is
// 0), when that pixel lies on the source and is not left out as transparent.
// Texture mode at 32 bits never writes transparent source pixels. Nothing is
// drawn for a negative radius or distance, or when w >= G.
struct DDSURFACEDATA;

void DDBltLens(DDSURFACEDATA* lpDst, int cx, int cy, int nRadius, int nDistance, DDSURFACEDATA* lpSrc, int scx,
               int scy, bool bTransparent);
