/*
 * Loads the picture command's images. Each frame it counts down timed pictures, drops those that
 * have run out and fixes each picture's screen position; the drawing then uses those positions for
 * the pictures of one layer.
 */
#include "stage/ShownPictures.h"

#include <cmath>

#include "core/Report.h"
#include "core/ShiftJis.h"
#include "gfx/Blit.h"
#include "gfx/SurfaceCreate.h"
#include "stage/StageDraw.h"
#include "stage/StageWorld.h"

cShownPicture::~cShownPicture() { DDReleaseSurface(&m_Image); }

bool cShownPicture::LoadImage(const std::string& file) {
    if (!file.empty() &&
        DDCreateSurfaceFromFile(&m_Image, file, 1, 0, DDMEMORYTYPE_VIDEO, DDMEMORYTYPE_VIDEO) == SURFACE_OK)
        return true;
    ReportError("%s 読み込み失敗！", SjisForDisplay(file).c_str());
    return false;
}

void StepPictures(cStageWorld& world, bool bStill) {
    const int left = ScreenLeft(world), top = ScreenTop(world);
    std::erase_if(world.m_lstPicture, [&](const std::unique_ptr<cShownPicture>& picture) {
        // A count of N keeps a timed picture for N more counted frames; it leaves when the count
        // goes below zero.
        if (picture->m_nDuration == 2 && (picture->m_bStop || !bStill) && --picture->m_nFrames < 0) return true;
        // A locked picture takes its position once and then keeps it while the view moves.
        if (!picture->m_bScreenLock || !picture->m_bLatched) {
            picture->m_nScreenX = int(std::floor(picture->m_dX)) - left;
            picture->m_nScreenY = int(std::floor(picture->m_dY)) - top;
            picture->m_bLatched = true;
        }
        return false;
    });
}

void DrawPictures(DDSURFACEDATA* dst, const cStageWorld& world, int nLayer) {
    for (const auto& picture : world.m_lstPicture) {
        if (picture->m_nLayer != nLayer || !picture->m_Image.HasParts()) continue;
        DDSURFACEDATA* image = &picture->m_Image;
        // A scaled picture stretches its whole image to its drawn size; the others are copied at
        // the image's own size.
        if (picture->m_bScaled)
            DDBltStretch(dst, picture->m_nScreenX, picture->m_nScreenY, picture->m_nWidth, picture->m_nHeight, image, 0,
                         0, image->nWidth, image->nHeight, BLT_TRANSPARENT);
        else
            DDBlt(dst, picture->m_nScreenX, picture->m_nScreenY, image->nWidth, image->nHeight, image, 0, 0,
                  BLT_TRANSPARENT);
    }
}
