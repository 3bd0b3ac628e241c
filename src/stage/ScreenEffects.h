#pragma once
// The stage's screen effect: the whole composed frame moved, shaken, split,
// waved, blinked, turned, closed in a circle, zoomed, seen through a lens or
// made a mosaic. The update half advances the state and keeps the one this
// frame shows; the render half transforms the frame by the shown state.
class cStageWorld;
class cStageBackgrounds;
struct DDSURFACEDATA;

// bOnlyDraw: a still frame; the effect is drawn but does not advance.
void StepScreenEffect(cStageWorld& world, bool bOnlyDraw);

// Frames are composed in the virtual back buffer while an effect shows.
void PrepareScreenEffectTarget(const cStageWorld& world);
void DrawScreenEffect(DDSURFACEDATA* lpBack, const cStageWorld& world, const cStageBackgrounds& backgrounds);
