#include "stage/BackgroundLayers.h"

#include <algorithm>
#include <cmath>

#include "core/Report.h"
#include "core/ShiftJis.h"
#include "gfx/Blit.h"
#include "gfx/Palette.h"
#include "gfx/RenderDevice.h"
#include "gfx/SurfaceCreate.h"

namespace {

// Broken data (a NaN or an infinity in a rate, an offset or the view) must
// not poison the drawing: such a value counts as 0.
double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

// value modulo size into 0 <= result < size, with a true remainder.
double Wrap(double value, double size) {
    double r = std::fmod(value, size);
    if (r < 0) r += size;
    // A tiny negative remainder plus the size rounds to the size itself.
    return r < size ? r : 0.0;
}

// The source point of an unwrapped start position: whole dots, modulo the
// picture. Done in doubles: a huge rate gives a huge (or infinite) start.
int SourcePoint(double start, int size) {
    if (size <= 0) return 0;
    return static_cast<int>(Wrap(std::trunc(Finite(start)), size));
}

void StepOffset(double& offset, double rate, int size) {
    offset = Finite(Finite(offset) - Finite(rate));
    // Without a picture there is nothing to wrap by.
    if (size > 0) offset = Wrap(offset, size);
}

// The extent of the repeated copy on one axis: enough whole pictures that a
// view's extent fits after any source point (which is below the size).
int TiledExtent(int size, int view) { return size >= view ? size : size * ((view + 2 * size - 2) / size); }

// Fills the repeated copy from the picture: one copy, then the filled part
// doubled until the surface is covered (the transparent pixels are carried).
void FillTiled(DDSURFACEDATA* tiled, DDSURFACEDATA* picture, int width, int height) {
    DDBlt(tiled, 0, 0, width, height, picture, 0, 0, BLT_OPAQUE);
    for (int done = width; done < tiled->nWidth; done *= 2)
        DDBlt(tiled, done, 0, std::min(done, tiled->nWidth - done), height, tiled, 0, 0, BLT_OPAQUE);
    for (int done = height; done < tiled->nHeight; done *= 2)
        DDBlt(tiled, 0, done, tiled->nWidth, std::min(done, tiled->nHeight - done), tiled, 0, 0, BLT_OPAQUE);
    tiled->bLost = 0;
}

}  // namespace

int BackgroundSourceX(const cBackgroundLayer& layer, double viewX, int pictureWidth) {
    const double view = Finite(viewX);
    const double start = layer.m_bAutoX ? view + Finite(layer.m_dOffsetX) : std::round(view) * Finite(layer.m_dRateX);
    return SourcePoint(start, pictureWidth);
}

int BackgroundSourceY(const cBackgroundLayer& layer, double viewY, int pictureHeight) {
    const double view = Finite(viewY);
    const double start = layer.m_bAutoY ? view + Finite(layer.m_dOffsetY) : std::trunc(view) * Finite(layer.m_dRateY);
    return SourcePoint(start, pictureHeight);
}

cStageBackgrounds::cStageBackgrounds() = default;

cStageBackgrounds::~cStageBackgrounds() { Release(); }

void cStageBackgrounds::Load(const cVector<cBackgroundLayer>& layers) {
    Release();
    m_Slots.resize(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        const cBackgroundLayer& layer = layers.Items()[i];
        if (!layer.m_bShow || layer.m_szFile.empty()) continue;
        sSlot& slot = m_Slots[i];
        slot.lpPicture = std::make_unique<DDSURFACEDATA>();
        DDSURFACEDATA* picture = slot.lpPicture.get();
        const int result = DDCreateSurfaceFromFile(picture, layer.m_szFile, 1, DDParams().nBpp, DDMEMORYTYPE_VIDEO,
                                                   DTMEMORYTYPE_SYSTEM);
        if (result != SURFACE_OK) {
            CheckSurfaceResult(result);
            Report("Background %d Err %s", int(i) + 1, SjisForDisplay(layer.m_szFile).c_str());
            DDReleaseSurface(picture);
            slot.lpPicture.reset();
            continue;
        }
        slot.nWidth = picture->nWidth;
        slot.nHeight = picture->nHeight;
        if (slot.nWidth >= kBackgroundViewWidth && slot.nHeight >= kBackgroundViewHeight) continue;
        // A small picture: without the repeated copy it would take one copy
        // per repetition (thousands for a picture of a few dots).
        slot.lpTiled = std::make_unique<DDSURFACEDATA>();
        if (DDCreateSurface(slot.lpTiled.get(), TiledExtent(slot.nWidth, kBackgroundViewWidth),
                            TiledExtent(slot.nHeight, kBackgroundViewHeight), 1, DDMEMORYTYPE_SYSTEM,
                            DTMEMORYTYPE_VIDEO_RT))
            FillTiled(slot.lpTiled.get(), picture, slot.nWidth, slot.nHeight);
        else
            slot.lpTiled.reset();  // drawn straight from the picture
    }
}

void cStageBackgrounds::Release() {
    for (sSlot& slot : m_Slots)
        for (std::unique_ptr<DDSURFACEDATA>* surface : {&slot.lpTiled, &slot.lpPicture})
            if (*surface) DDReleaseSurface(surface->get());
    m_Slots.clear();
}

void cStageBackgrounds::Step(cVector<cBackgroundLayer>& layers) const {
    for (size_t i = 0; i < layers.size(); ++i) {
        cBackgroundLayer& layer = layers.Items()[i];
        if (layer.m_bAutoX) StepOffset(layer.m_dOffsetX, layer.m_dRateX, PictureWidth(i));
        if (layer.m_bAutoY) StepOffset(layer.m_dOffsetY, layer.m_dRateY, PictureHeight(i));
    }
}

void cStageBackgrounds::DrawBack(DDSURFACEDATA* dst, const cVector<cBackgroundLayer>& layers, double viewX,
                                 double viewY) const {
    if (DrawLayers(dst, layers, 0, true, viewX, viewY) == 0)
        DDFillPal(dst, 0, 0, kBackgroundViewWidth, kBackgroundViewHeight, kBackgroundEmptyPalNum);
}

void cStageBackgrounds::DrawFront(DDSURFACEDATA* dst, const cVector<cBackgroundLayer>& layers, double viewX,
                                  double viewY) const {
    DrawLayers(dst, layers, 1, false, viewX, viewY);
}

int cStageBackgrounds::DrawLayers(DDSURFACEDATA* dst, const cVector<cBackgroundLayer>& layers, int32_t nLayer,
                                  bool bFirstOpaque, double viewX, double viewY) const {
    int drawn = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        const cBackgroundLayer& layer = layers.Items()[i];
        // Any layer number but 0 is in front: a layer is never lost for a stray value.
        if (!layer.m_bShow || (layer.m_nLayer != 0) != (nLayer != 0)) continue;
        if (layer.m_bFillColour) {
            DDFillPal(dst, 0, 0, kBackgroundViewWidth, kBackgroundViewHeight, uint32_t(layer.m_nFillColour));
        } else {
            const sSlot* slot = Slot(i);
            if (!slot || !slot->lpPicture) continue;
            const DDSURFACEDATA& picture = *slot->lpPicture;
            DrawPicture(dst, *slot, BackgroundSourceX(layer, viewX, picture.nWidth),
                        BackgroundSourceY(layer, viewY, picture.nHeight),
                        bFirstOpaque && drawn == 0 ? BLT_OPAQUE : BLT_TRANSPARENT);
        }
        ++drawn;
    }
    return drawn;
}

void cStageBackgrounds::DrawPicture(DDSURFACEDATA* dst, const sSlot& slot, int sx, int sy, int nMode) {
    DDSURFACEDATA* src = slot.lpPicture.get();
    if (DDSURFACEDATA* tiled = slot.lpTiled.get(); tiled && tiled->HasParts()) {
        // A lost device gives the copy back empty: it is filled again.
        if (tiled->bLost) FillTiled(tiled, src, src->nWidth, src->nHeight);
        src = tiled;
    }
    // The source is whole pictures wide and high, so after the first column
    // (row) every further one starts at the picture's left (top) edge.
    for (int y = 0, cy = sy; y < kBackgroundViewHeight; cy = 0) {
        const int h = std::min(src->nHeight - cy, kBackgroundViewHeight - y);
        if (h <= 0) return;
        for (int x = 0, cx = sx; x < kBackgroundViewWidth; cx = 0) {
            const int w = std::min(src->nWidth - cx, kBackgroundViewWidth - x);
            if (w <= 0) return;
            DDBlt(dst, x, y, w, h, src, cx, cy, nMode);
            x += w;
        }
        y += h;
    }
}

DDSURFACEDATA* cStageBackgrounds::Picture(size_t slot) const {
    const sSlot* s = Slot(slot);
    return s ? s->lpPicture.get() : nullptr;
}

int cStageBackgrounds::PictureWidth(size_t slot) const {
    const sSlot* s = Slot(slot);
    return s ? s->nWidth : 0;
}

int cStageBackgrounds::PictureHeight(size_t slot) const {
    const sSlot* s = Slot(slot);
    return s ? s->nHeight : 0;
}

void cStageBackgrounds::SetPictureSize(size_t slot, int width, int height) {
    if (slot >= m_Slots.size()) m_Slots.resize(slot + 1);
    m_Slots[slot].nWidth = std::max(width, 0);
    m_Slots[slot].nHeight = std::max(height, 0);
}
