#pragma once
// Draw batches (texture mode): copies are queued between BeginBatch and
// EndBatch and drawn together. In a sorted batch every copy gets the key
// band of its source (the n-th layer registered gets n x 100000, other
// sources 0) plus the number of copies queued before it, so the copies from
// layers come after all others, in layer order, each group in request order.
// In the plain-surface mode there are no batches: copies draw at once.
struct DDSURFACEDATA;
struct sCopyRequest;

inline constexpr int kBatchLayerBand = 100000;

void BeginBatch(bool bSorted);
// Gives a surface the next key band; nothing outside a sorted batch or for
// a surface that already has one.
void AddLayer(DDSURFACEDATA* lpSD);
void EndBatch();
bool DDInBatch();

// Queues a copy when a batch is open (false: draw it now).
bool DDBatchQueue(const sCopyRequest& request);
