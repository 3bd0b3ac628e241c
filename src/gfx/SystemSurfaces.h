#pragma once
// The fixed table of 71 system surfaces (images every scene may draw and
// work surfaces), addressed by index, and its description.
#include <span>

#include "gfx/Surface.h"

inline constexpr int kSystemSurfaceCount = 71;

// Entry 0 is also the palette image and the source of the transparent colour.
inline constexpr int kSurfacePalette = 0;
inline constexpr int kSurfaceDebug = 1;
// "bmp\Accessory.bmp": cursors, status icons, gauges, markers, the life icon.
inline constexpr int kSurfaceAccessory = 49;
// The 640 x 480 work surface of the screen and character effects and the
// screen colour.
inline constexpr int kSurfaceEffectWork = 67;

const SURFACEINFO* SystemSurfaceInfo();
// The 71 records (empty until loaded). A bad index is a range fault
// (reported, close requested) and gives entry 0.
DDSURFACEDATA* SystemSurfaces();
DDSURFACEDATA& SystemSurface(int nIndex);

// The entry an alias entry mirrors: the nearest entry before it that has
// the same file and is no alias itself; -1 when there is none.
int AliasBaseIndex(const SURFACEINFO* lpInfo, int nIndex);

// (Re)creates the listed entries: each is released, then loaded from its
// file or made empty at its size (texture mode: alias entries become
// aliases of their base). A failing entry that is not optional shows
// "%s の読み込みに失敗！" (or the out-of-memory box) and stops: false.
bool DDLoadSurfaceTable(DDSURFACEDATA* lpTable, const SURFACEINFO* lpInfo, int nTableCount,
                        std::span<const int> lpIndexList);
