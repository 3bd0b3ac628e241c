#pragma once
// Numbers and fixed-cell texts drawn from cells of an image.
#include <cstdint>
#include <string_view>

#include "core/Report.h"  // T4_PRINTF

struct DDSURFACEDATA;

// The decimal digits of dwValue, digit d from the cell at
// (nSrcX + nCellWidth * d, nSrcY). With fewer digits than nMinDigits the
// number moves right by a cell per missing digit (half of that with bCentre).
void DDDrawNumber(DDSURFACEDATA* lpDst, int x, int y, int nCellWidth, int nCellHeight, DDSURFACEDATA* lpDigits,
                  int nSrcX, int nSrcY, int nMode, uint32_t dwValue, int nMinDigits, bool bCentre);

// The sheet cell of a text byte: column = low four bits, row = high four
// bits, the half-width kana rows folded into the free rows of the sheet.
struct sCell {
    int nColumn = 0, nRow = 0;
};
sCell CellTextCell(uint8_t byte);

// Each byte's cell copied transparently, advancing by the cell width; "\n"
// and reaching the right edge of the screen go back to x one cell lower.
void DDDrawCellText(DDSURFACEDATA* lpDst, int x, int y, int nCellWidth, int nCellHeight, DDSURFACEDATA* lpSheet,
                    std::string_view text);
void DDDrawCellTextF(DDSURFACEDATA* lpDst, int x, int y, int nCellWidth, int nCellHeight, DDSURFACEDATA* lpSheet,
                     const char* format, ...) T4_PRINTF(7, 8);
