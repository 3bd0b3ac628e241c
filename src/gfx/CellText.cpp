/*
 * Draws decimal numbers and byte strings by copying fixed-size cells from a source image with
 * DDBlt, one cell per digit or byte. Digits come from one row of cells; text bytes are mapped to
 * sheet cells by CellTextCell and copied transparently, wrapping on newline and at the screen
 * width.
 */
#include "gfx/CellText.h"

#include <cstdarg>
#include <cstdio>
#include <algorithm>

#include "gfx/Blit.h"
#include "gfx/TextFormat.h"

namespace {
// Where the cell text wraps: the width of the drawing area.
constexpr int kScreenWidth = 640;
}  // namespace

void DDDrawNumber(DDSURFACEDATA* lpDst, int x, int y, int nCellWidth, int nCellHeight, DDSURFACEDATA* lpDigits,
                  int nSrcX, int nSrcY, int nMode, uint32_t dwValue, int nMinDigits, bool bCentre) {
    char digits[16];
    // A 32-bit unsigned value has at most 10 digits, so the 16-byte buffer always holds it.
    const int count = std::snprintf(digits, sizeof digits, "%u", dwValue);
    if (count < nMinDigits) {
        // Example: 42 with nMinDigits 4 and cells 8 wide gives a shift of 16, so x moves 16, or 8
        // when centred.
        const int shift = nCellWidth * (nMinDigits - count);
        x += bCentre ? shift / 2 : shift;
    }
    for (int i = 0; i < count; ++i)
        DDBlt(lpDst, x + nCellWidth * i, y, nCellWidth, nCellHeight, lpDigits, nSrcX + nCellWidth * (digits[i] - '0'),
              nSrcY, nMode);
}

sCell CellTextCell(uint8_t byte) {
    sCell cell{byte & 0x0F, byte >> 4};
    // 0xA6 maps to column 6, row 0, and 0xC0 to column 0, row 8.
    if (byte >= 0xA6 && byte <= 0xBF)
        cell.nRow -= 10;
    else if (byte >= 0xC0 && byte <= 0xDD)
        cell.nRow -= 4;
    return cell;
}

void DDDrawCellText(DDSURFACEDATA* lpDst, int x, int y, int nCellWidth, int nCellHeight, DDSURFACEDATA* lpSheet,
                    std::string_view text) {
    if (nCellWidth <= 0 || nCellHeight <= 0) return;
    int cx = x, cy = y;
    for (const char c : text) {
        if (c == '\n') {
            cx = x;
            cy += nCellHeight;
            continue;
        }
        const sCell cell = CellTextCell(static_cast<uint8_t>(c));
        DDBlt(lpDst, cx, cy, nCellWidth, nCellHeight, lpSheet, cell.nColumn * nCellWidth, cell.nRow * nCellHeight,
              BLT_TRANSPARENT);
        cx += nCellWidth;
        // Wrapping returns to the starting x, not to the screen's left edge.
        if (cx >= kScreenWidth) {
            cx = x;
            cy += nCellHeight;
        }
    }
}

void DDDrawCellTextF(DDSURFACEDATA* lpDst, int x, int y, int nCellWidth, int nCellHeight, DDSURFACEDATA* lpSheet,
                     const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatTextV(format, args);
    va_end(args);
    DDDrawCellText(lpDst, x, y, nCellWidth, nCellHeight, lpSheet, text);
}
