#pragma once
// The world map and the common palette, loaded once at start-up and
// read-only afterwards (each stage validates its own copy of the palette).
#include "data/CommonPalette.h"
#include "data/WorldMap.h"

// "data\WorldMap.dat" and "data\CommonPalette.cplt4". A file that is
// missing, damaged or of an unusable size shows "%s のロードに失敗！" with
// its path and fails; the holders then stay as they were.
bool LoadStartupWorldData();

const cWorldMap& WorldMap();
const cCommonPalette& CommonPalette();
