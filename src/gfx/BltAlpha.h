#pragma once
// The translucent copy: the source drawn half transparent over the
// destination. Texture mode draws a quad whose opacity is (255 - nAlpha) /
// 255 when the destination is a render target and the source is not kept in
// system memory; otherwise each channel becomes the average of source and
// destination (nAlpha unused), and at depth 8 the mixing table gives the
// mixture of the two palette indices.
#include <cstdint>
#include <span>

struct DDSURFACEDATA;

void DDBltAlpha(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int nSrcX,
                int nSrcY, bool bTransparent, int nAlpha);

// The colour set's mixing table (depth 8): entry a x 256 + b is the index of
// the mixture of indices a and b. Fewer than 65536 entries clear it.
void DDSetMixingTable(std::span<const uint8_t> table);
// The table in use: empty while no colour set is loaded.
std::span<const uint8_t> DDMixingTable();
