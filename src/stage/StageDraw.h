#pragma once
// Drawing a stage, once per frame, in two halves. The update half changes
// what drawing changes (self-scrolling backgrounds, finished objects taken
// away) and runs in every run, headless too, so that a run's state does not
// depend on whether anything was shown. The render half only reads the
// world and composes the back buffer.
class cStageWorld;
class cStageBackgrounds;
class cStageImageSets;
struct DDSURFACEDATA;

struct sStageDrawOptions {
    bool bPauseBackgroundOnly = false;  // the pause menu shows only the background
    bool bTestPlay = false;             // the test-play notice line
    bool bFromEditor = false;           // the editor-start notice line
    const cStageImageSets* pImages = nullptr;  // effect pictures; none drawn without
};

// bStill: the stage stands still in this frame (menus, waits); only the
// effects the game waits for play on.
void UpdateStageDrawing(cStageWorld& world, const cStageBackgrounds& backgrounds, bool bStill = false);
void RenderStage(DDSURFACEDATA* lpDst, const cStageWorld& world, const cStageBackgrounds& backgrounds,
                 const sStageDrawOptions& options);

// The stage dot drawn at the screen's top-left corner: an object at stage
// dot x is drawn at floor(x) - ScreenLeft.
int ScreenLeft(const cStageWorld& world);
int ScreenTop(const cStageWorld& world);

// The view's top-left corner in stage dots (the camera less the margin).
double ViewOriginX(const cStageWorld& world);
double ViewOriginY(const cStageWorld& world);
