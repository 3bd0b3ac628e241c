#pragma once
// The graphics steps of the start-up (the display-mode choice, the render
// device with its fall-back from Direct3D to DirectDraw, the window, the
// display report, the project palette, the transparent colour and system
// image 1), the present of each frame and the restores.
class cSceneManager;

// Steps 11 and 13 to 20. False when the start must stop (the failing step
// has shown or reported why). Sets the manager's present settings.
bool StartGraphics(cSceneManager& manager);
// Releases the system surfaces and the render device.
void StopGraphics();

// Presents the frame; a lost device asks the main thread to restore it.
void PresentFrame(cSceneManager& manager);
// Before a frame (plain-surface mode): restores lost surfaces. False when
// they cannot be restored.
bool RestoreLostSurfaces();
