/*
 * Keeps one program-wide batch. BeginBatch resets it and opens it only when a texture-mode device
 * exists, and AddLayer registers layer sources. DDBatchQueue stores each copy with its key.
 * EndBatch closes the batch, sorts the copies when the batch is sorted, and draws them through
 * DrawTexturedCopy.
 */
#include "gfx/DrawBatch.h"

#include <algorithm>
#include <vector>

#include "gfx/RenderDevice.h"
#include "gfx/TexturedCopy.h"

namespace {

struct sQueued {
    sCopyRequest request;
    long long nKey = 0;
};

struct sBatch {
    bool bOpen = false;
    bool bSorted = false;
    std::vector<sQueued> queue;
    std::vector<DDSURFACEDATA*> layers;

    long long BandOf(const DDSURFACEDATA* lpSD) const {
        const auto it = std::find(layers.begin(), layers.end(), lpSD);
        // Bands are 1-based by registration order, so the second registered layer gets 200000 and
        // an unregistered source gets 0.
        return it == layers.end() ? 0 : (long long)(it - layers.begin() + 1) * kBatchLayerBand;
    }
};

sBatch& Batch() {
    static sBatch batch;
    return batch;
}

}  // namespace

void BeginBatch(bool bSorted) {
    sBatch& batch = Batch();
    batch.queue.clear();
    batch.layers.clear();
    batch.bSorted = bSorted;
    batch.bOpen = DTCon() != nullptr;
}

void AddLayer(DDSURFACEDATA* lpSD) {
    sBatch& batch = Batch();
    if (!batch.bOpen || !batch.bSorted || !lpSD || batch.BandOf(lpSD) != 0) return;
    batch.layers.push_back(lpSD);
}

bool DDInBatch() { return Batch().bOpen; }

bool DDBatchQueue(const sCopyRequest& request) {
    sBatch& batch = Batch();
    if (!batch.bOpen) return false;
    const long long key = batch.BandOf(request.lpSrc) + (long long)batch.queue.size();
    batch.queue.push_back(sQueued{request, key});
    return true;
}

void EndBatch() {
    sBatch& batch = Batch();
    if (!batch.bOpen) return;
    batch.bOpen = false;
    // The queue is moved out and the batch closed before drawing, so a copy requested while these
    // are drawn finds no open batch and draws at once.
    std::vector<sQueued> queue = std::move(batch.queue);
    batch.queue.clear();
    batch.layers.clear();
    if (batch.bSorted)
        std::stable_sort(queue.begin(), queue.end(), [](const sQueued& a, const sQueued& b) { return a.nKey < b.nKey; });
    DTCON* con = DTCon();
    // When no device remains at the end, the queued copies are dropped.
    if (!con) return;
    for (const sQueued& q : queue) DrawTexturedCopy(*con, q.request);
}
