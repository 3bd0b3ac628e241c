#pragma once
// The stage's background layers: pictures (or one palette colour) drawn
// behind the map and in front of it. A picture moves at a fraction of the
// view's movement, or scrolls by itself a set number of dots per drawn frame,
// and is repeated in both directions until the view is covered.
//
// V, the view position every call takes, is the view's top-left corner in
// map dots: the camera position less the 10-block margin (m_dPos - 320).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/RangeFault.h"
#include "data/StageData.h"
#include "gfx/Surface.h"

inline constexpr int kBackgroundViewWidth = 640;
inline constexpr int kBackgroundViewHeight = 480;
// What the view shows when no back layer drew anything.
inline constexpr uint32_t kBackgroundEmptyPalNum = 16;

// The picture's source point for the view's top-left corner on one axis,
// in 0 <= source < picture size (0 for a picture without size). Non-finite
// rates, offsets and view positions count as 0; the arithmetic is done in
// doubles, so no rate overflows.
int BackgroundSourceX(const cBackgroundLayer& layer, double viewX, int pictureWidth);
int BackgroundSourceY(const cBackgroundLayer& layer, double viewY, int pictureHeight);

class cStageBackgrounds {
public:
    cStageBackgrounds();
    ~cStageBackgrounds();
    cStageBackgrounds(const cStageBackgrounds&) = delete;
    cStageBackgrounds& operator=(const cStageBackgrounds&) = delete;

    // At stage entry: one slot per layer. Every shown layer's picture file is
    // loaded with the transparent colour on; the other slots stay empty. A
    // file that does not load is reported and its layer draws no picture.
    void Load(const cVector<cBackgroundLayer>& layers);
    void Release();

    // Once per drawn frame, before drawing: self-scrolling layers move their
    // offset by their rate and wrap it into the picture. Needs only the
    // picture sizes, so it runs the same without a display.
    void Step(cVector<cBackgroundLayer>& layers) const;

    // The back layers (m_nLayer 0) in list order, each only when shown: the
    // first that draws is copied opaque, every later one transparent. When
    // none drew, the view is filled with palette number 16.
    void DrawBack(DDSURFACEDATA* dst, const cVector<cBackgroundLayer>& layers, double viewX, double viewY) const;
    // The front layers (m_nLayer 1), all transparent.
    void DrawFront(DDSURFACEDATA* dst, const cVector<cBackgroundLayer>& layers, double viewX, double viewY) const;

    // A slot's picture, null when it has none.
    DDSURFACEDATA* Picture(size_t slot) const;
    // The size Step wraps by (0 x 0 for a slot without picture).
    int PictureWidth(size_t slot) const;
    int PictureHeight(size_t slot) const;
    // Tests and runs without pictures: a slot's size without a file.
    void SetPictureSize(size_t slot, int width, int height);

private:
    struct sSlot {
        std::unique_ptr<DDSURFACEDATA> lpPicture;
        // Pictures smaller than the view are drawn from a copy repeated to
        // cover a view's width and height from any source point, so that one
        // layer never takes more than four copies.
        std::unique_ptr<DDSURFACEDATA> lpTiled;
        int nWidth = 0, nHeight = 0;
    };

    const sSlot* Slot(size_t slot) const { return slot < m_Slots.size() ? &m_Slots[slot] : nullptr; }
    int DrawLayers(DDSURFACEDATA* dst, const cVector<cBackgroundLayer>& layers, int32_t nLayer, bool bFirstOpaque,
                   double viewX, double viewY) const;
    static void DrawPicture(DDSURFACEDATA* dst, const sSlot& slot, int sx, int sy, int nMode);

    std::vector<sSlot> m_Slots;
};
