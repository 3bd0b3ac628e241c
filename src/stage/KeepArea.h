#pragma once
// Removal of objects that have left the area around the view in which the
// stage keeps them, and of objects whose lifetime ran out.
#include "data/StageData.h"
#include "stage/StageObjects.h"

class cStageWorld;

// Whether an object with this box is outside the keep area: beyond the view
// extended by the area's distance on an enabled side, or touching the outer
// limits of the map. An object on screen is never outside.
bool OutsideKeepArea(const cKeepArea& area, const sBox& box, bool bOnScreen, const cStageWorld& world);

// The first sub-step's removals of characters, block characters and items
// outside their areas (each kind only when its removal option is on).
void RemoveOutsideKeepAreas(cStageWorld& world);
// Counts down the lifetimes of living characters and of items; one that
// passes below 0 is removed.
void CountDownLifetimes(cStageWorld& world);
