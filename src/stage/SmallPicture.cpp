/*
 * Draws one 16 x 16 pop-up picture by picking a source cell for the sheet kind, number and cell.
 * Most sheets lay their pictures out in columns of 15 rows. Block, character and dedicated cells
 * are 32 dots and are stretched down; item and shot cells are copied at 16 dots.
 */
#include "stage/SmallPicture.h"

#include <algorithm>

#include "data/Database.h"
#include "gfx/Blit.h"
#include "gfx/SystemSurfaces.h"
#include "stage/PictureFrame.h"
#include "stage/StageImages.h"

namespace {
constexpr int kEntryItemsMini = 42;
}  // namespace

void DrawSmallPicture(DDSURFACEDATA* dst, int x, int y, int kind, int n, int c, const cStageImageSets* images) {
    constexpr int kBig = 32, kSmall = 16;
    switch (kind) {
    case 0:
        DDBltStretch(dst, x, y, kSmall, kSmall, &SystemSurface(kEntryBlocks), 2 * kBig * (n / 15), kBig * (n % 15), kBig,
                     kBig, BLT_TRANSPARENT);
        break;
    case 1:
        // Character numbers pick one of eight sheets of 15 pictures, starting at
        // kEntryFirstCharaSheet and going in steps of two. A number below 0 or above 119 draws
        // nothing.
        if (n < 0 || n / 15 > 7) return;
        DDBltStretch(dst, x, y, kSmall, kSmall, &SystemSurface(kEntryFirstCharaSheet + 2 * (n / 15)), kBig * c,
                     kBig * (n % 15), kBig, kBig, BLT_TRANSPARENT);
        break;
    case 2:
        DDBlt(dst, x, y, kSmall, kSmall, &SystemSurface(kEntryItemsMini), 2 * kSmall * (n / 15), kSmall * (n % 15),
              BLT_TRANSPARENT);
        break;
    case 3:
        DDBlt(dst, x, y, kSmall, kSmall, &SystemSurface(kEntryShots), 2 * kSmall * (n / kShotRows),
              kSmall * (n % kShotRows), BLT_TRANSPARENT);
        break;
    case 4: {
        DDSURFACEDATA* image = images ? images->CharaImage(n, 2) : nullptr;
        const auto& entries = Database().m_aCharaImage;
        if (!image || !entries.InRange(n)) return;
        const cDbCharaImage& entry = entries.Items()[size_t(n)];
        // A cell size counts only when the image sets its own and it is positive; otherwise it is
        // 1. With size 3 a row holds 16 / 3 = 5 cells of 96 dots, so cell 7 is taken from column
        // 2, row 1.
        const int size = entry.m_bOwnCellSize && entry.m_nCellSize > 0 ? entry.m_nCellSize : 1;
        const int perRow = std::max(1, 16 / size), side = kBig * size;
        DDBltStretch(dst, x, y, kSmall, kSmall, image, side * (c % perRow), side * (c / perRow), side, side,
                     BLT_TRANSPARENT);
        break;
    }
    default:
        break;
    }
}

