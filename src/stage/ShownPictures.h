#pragma once
// The pictures the picture command shows over the stage, in display order,
// each holding its own image. A picture stands behind the map and the
// characters or in front of them; it moves with the map or, locked, keeps
// the screen position of its first drawing. A timed one counts its frames
// in play frames only, unless it is the one that stopped the game.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/Surface.h"

class cStageWorld;

enum ePictureLayer : int { PICTURE_BEHIND = 0, PICTURE_IN_FRONT = 1 };

class cShownPicture {
public:
    cShownPicture() = default;
    ~cShownPicture();
    cShownPicture(const cShownPicture&) = delete;
    cShownPicture& operator=(const cShownPicture&) = delete;

    // Loads the image (transparent); false (reported, shown in an error
    // box) when the file does not load.
    bool LoadImage(const std::string& file);
    int ImageWidth() const { return m_Image.nWidth; }
    int ImageHeight() const { return m_Image.nHeight; }

    int m_nEntry = 0;        // Picture database entry
    double m_dX = 0, m_dY = 0;  // top-left, stage dots
    int m_nWidth = 0, m_nHeight = 0;  // as drawn
    bool m_bScaled = false;
    int m_nLayer = PICTURE_BEHIND;
    int m_nDuration = 0;     // 0 until the key, 1 until the stage ends, 2 for a time
    int32_t m_nFrames = 0;   // left, for a time
    bool m_bStop = false;    // it stopped the game
    bool m_bScreenLock = false;
    bool m_bId = false;
    int m_nId = 0;

    // Set by the update half: where it is drawn in this frame.
    bool m_bLatched = false;
    int m_nScreenX = 0, m_nScreenY = 0;

    mutable DDSURFACEDATA m_Image;  // drawing reads it through a const picture
};

using tPictureList = std::vector<std::unique_ptr<cShownPicture>>;

// The update half: timed pictures count (in a still frame only the one
// that stopped the game) and those run out leave; each takes its screen
// position.
void StepPictures(cStageWorld& world, bool bStill);
void DrawPictures(DDSURFACEDATA* dst, const cStageWorld& world, int nLayer);
