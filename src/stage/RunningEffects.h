#pragma once
// Effect pictures playing over the stage: the hit effects, and those the
// commands start. Each runs the frames of its Effect database entry, is
// stepped once per drawn frame by the update half of the drawing, and
// leaves when its frames have run out.
#include <vector>

#include "data/AnimePlayer.h"
#include "stage/StageObjects.h"

class cStageWorld;
class cStageImageSets;
struct DDSURFACEDATA;

struct cRunningEffect {
    int nEntry = 0;          // Effect database entry
    double dX = 0, dY = 0;   // top-left, map dots
    int nWidth = 0, nHeight = 0;
    bool bStop = false;      // the game waits for it: it plays on while the stage stands still
    cAnimePlayer player;
    int nCell = 0;           // the frame shown
};

// Appends entry nEntry at (x, y), drawn w x h. Nothing starts for an entry
// that is not in the database or has no frames.
void StartEffect(cStageWorld& world, int nEntry, double x, double y, int w, int h, bool bStop);
// An effect at its own frame size, centred on the overlap of the two boxes.
void StartHitEffect(cStageWorld& world, int nEntry, const sBox& a, const sBox& b);
// One drawn frame: every effect takes its next frame (in a still frame only
// those the game waits for), and those that have ended leave the list.
void StepEffects(cStageWorld& world, bool bStill);
// Draws them in list order, each its current frame of a horizontal strip.
void DrawEffects(DDSURFACEDATA* dst, const cStageWorld& world, const cStageImageSets& images);
