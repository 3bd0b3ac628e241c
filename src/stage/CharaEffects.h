#pragma once
// A character's effect: how its frame is drawn while one runs (burst apart,
// split, waved, blinking, turned, in a circle, enlarged, through a lens,
// coloured, translucent, a mosaic, blurred). The update half advances the
// state and keeps the one this frame shows; the render half draws the frame
// by the shown state. A death effect that ends marks the death played out.
class cChara;
struct DDSURFACEDATA;
struct sPictureFrame;

// bOnlyDraw: a still frame; the effect is drawn but does not advance.
void StepCharaEffect(cChara& chara, bool bOnlyDraw);

// Draws the frame at (x, y) through the shown effect; false when none runs
// (the caller draws the frame plainly).
bool DrawCharaEffect(DDSURFACEDATA* lpDst, const cChara& chara, const sPictureFrame& frame, int x, int y);
