/*
 * Maps a sheet kind, picture number and cell to a source rectangle on one of the system surfaces.
 * Pictures are numbered down columns of 15 rows.
 */
#include "stage/PictureFrame.h"

#include "gfx/SystemSurfaces.h"

namespace {

constexpr int kCell = 32;
constexpr int kPicturesPerColumn = 15;

}  // namespace

bool FindPictureFrame(int kind, int n, int c, bool bMirror, sPictureFrame& frame) {
    if (n <= 0) return false;
    frame = sPictureFrame{};
    frame.nWidth = frame.nHeight = kCell;
    // Picture n lies in column n / 15 and row n % 15; e.g. n 17 is column 1, row 2.
    const int column = n / kPicturesPerColumn, row = n % kPicturesPerColumn;
    switch (kind) {
    case 0:
    case 2:
        // Blocks and items: two cells a picture, the columns side by side.
        frame.lpSheet = &SystemSurface(kind == 0 ? kEntryBlocks : kEntryItems);
        // Each column is two cells wide; e.g. block picture 17, cell 1 starts at x 2*32*1 + 32 =
        // 96, y 64.
        frame.sx = 2 * kCell * column + kCell * c;
        frame.sy = kCell * row;
        return true;
    case 1:
        // Each character sheet holds one column, so only columns 0 to 7 exist, that is, pictures
        // below 120.
        if (column > 7) return false;
        frame.lpSheet = &SystemSurface(kEntryFirstCharaSheet + 2 * column + (bMirror ? 1 : 0));
        frame.sx = kCell * c;
        frame.sy = kCell * row;
        return true;
    case 3:
        frame.lpSheet = &SystemSurface(kEntryShots + (bMirror ? 1 : 0));
        // Shot pictures use 30 rows of 16-dot cells, two cells to a column; the offset of 8
        // centres them in the 32-dot cell.
        frame.sx = 2 * kShotCell * (n / kShotRows) + kShotCell * c;
        frame.sy = kShotCell * (n % kShotRows);
        frame.nWidth = frame.nHeight = kShotCell;
        frame.nOffsetX = frame.nOffsetY = (kCell - kShotCell) / 2;
        return true;
    default: return false;
    }
}
