#pragma once
// Where a 32 x 32 picture of the stage's sheets lies: sheet kind k (0
// blocks, 1 characters, 2 items, 3 shots), picture number n, cell c. A
// shot picture is 16 x 16, drawn in the middle of its 32 x 32 cell.
struct DDSURFACEDATA;

// The fixed surface table's sheets a stage draws its pictures from.
inline constexpr int kEntryBlocks = 2;
inline constexpr int kEntryFirstCharaSheet = 4;  // eight sheets, each followed by its mirror
inline constexpr int kEntryShots = 20;
inline constexpr int kEntryItems = 40;
inline constexpr int kShotCell = 16;
inline constexpr int kShotRows = 30;  // shot pictures to a column of the sheet

struct sPictureFrame {
    DDSURFACEDATA* lpSheet = nullptr;
    int sx = 0, sy = 0;  // the frame on the sheet
    int nWidth = 0, nHeight = 0;
    int nOffsetX = 0, nOffsetY = 0;  // where it lands within the cell
};

// False for picture 0, kinds without a sheet here and sheets out of range.
// bMirror takes the sheet's mirrored form.
bool FindPictureFrame(int kind, int n, int c, bool bMirror, sPictureFrame& frame);
