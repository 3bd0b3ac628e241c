#pragma once
// The 16 x 16 pictures of the pop-ups: a picture of sheet kind k (0 blocks,
// 1 characters, 2 items, 3 shots, 4 dedicated images), number n, cell c,
// always with transparency. Blocks, characters and dedicated images are
// shrunk from their 32-dot cells; items come from their small sheet and
// shots from their sheet's first frame, both at their own size (which is
// what halving the doubled shot sheet gives). Other kinds draw nothing.
class cStageImageSets;
struct DDSURFACEDATA;

void DrawSmallPicture(DDSURFACEDATA* dst, int x, int y, int kind, int n, int c, const cStageImageSets* images);
