#pragma once
// Text drawing: a font made from a font setting draws Shift-JIS text with a
// fixed character pitch (or proportionally when pitch x is 0), optionally
// from two glyph caches (the fast-font mode), and can replace the letters
// a..z by icons of a symbol image.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/Report.h"  // T4_PRINTF
#include "gfx/GlyphFace.h"
#include "gfx/Surface.h"

struct FONTSETTING {
    std::string szFaceName;     // Shift-JIS
    int nWidth = 0;             // 0: chosen from the height
    int nHeight = 16;
    int nPitchX = 16;           // 0: proportional
    int nPitchY = 16;
    uint32_t dwColor = 241;     // palette number
    DDSURFACEDATA* lpFrame = nullptr;   // window frame image
    int nBorder = 1;
    uint32_t dwBorderPal = 240;
    DDSURFACEDATA* lpSymbol = nullptr;  // icons for a..z
    int nFastFont = 0;          // 0 off, 1 on (start-up resolves 2 to the System.ini switch)
};

// The cell of the double-byte cache a character takes: the grid holds at
// most 32 x 32 cells (texture mode: 1024 / pitch each way; plain surfaces:
// 640 / pitch x 480 / pitch, at most 32 x 30).
struct sFullCacheGrid {
    int nColumns = 0, nRows = 0;
    int Capacity() const { return nColumns * nRows; }
};
sFullCacheGrid FullCacheGrid(bool bTextureMode, int nPitchX, int nPitchY);

inline constexpr int kCentrePanel = 10000;

class cFont {
public:
    cFont() = default;
    ~cFont();
    cFont(const cFont&) = delete;
    cFont& operator=(const cFont&) = delete;

    // False (reported, the program asked to close) when the work surface or
    // a cache cannot be made.
    bool CreateFont(const FONTSETTING& setting);
    void DrawText(DDSURFACEDATA* lpDst, int x, int y, std::string_view text, bool bNoSymbols = false);
    void DrawTextF(DDSURFACEDATA* lpDst, int x, int y, const char* format, ...) T4_PRINTF(5, 6);
    void MeasureText(std::string_view text, int& nWidth, int& nHeight) const;
    // The font's window panel; x or y equal to kCentrePanel centres it on
    // the frame image's width or height.
    void DrawWindow(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight);
    // A window of the given size (0: the text's measured size) with the text in it.
    void DrawWindowText(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, std::string_view text);
    // Clears a surface of ten pitch cells and draws the digits 0..9 into it
    // (for DDDrawNumber).
    void DrawDigits(DDSURFACEDATA* lpSD);
    // Redraws both caches (after their pixels were lost).
    void RestoreFont();

    bool m_bSymbol = false;
    bool m_bCentre = false;
    int PitchX() const { return m_nPitchX; }
    int PitchY() const { return m_nPitchY; }
    bool IsFast() const { return m_bFast; }
    // How many double-byte characters the cache holds now, and at most.
    int FullCacheCount() const { return int(m_FullCells.size()); }
    int FullCacheCapacity() const { return m_FullGrid.Capacity(); }
    const cGlyphFace& Face() const { return m_Face; }

private:
    void CentrePanel(int& x, int& y, int nWidth, int nHeight) const;
    // Draws one character with the platform font, its cell at (x, y).
    void DrawGlyph(DDSURFACEDATA* lpTarget, int x, int y, std::string_view ch);
    // The width the platform font draws a line of text.
    int LineExtent(std::string_view line) const;
    bool BuildCaches();
    // The double-byte cache cell of a character, rendered on first use;
    // -1 when it is not there and the cache is full.
    int FullCell(uint16_t code);
    void DrawPitched(DDSURFACEDATA* lpTarget, std::string_view text, bool bNoSymbols);
    void DrawSymbols(DDSURFACEDATA* lpDst, int x, int y, std::string_view text);

    cGlyphFace m_Face;
    int m_nPitchX = 0, m_nPitchY = 0, m_nHeight = 0;
    uint32_t m_dwColorPal = 0;
    uint32_t m_dwColor = 0;
    DDSURFACEDATA* m_lpFrame = nullptr;
    int m_nBorder = 0;
    uint32_t m_dwBorderPal = 0;
    DDSURFACEDATA* m_lpSymbol = nullptr;
    bool m_bFast = false;
    DDSURFACEDATA m_Work;
    DDSURFACEDATA m_lpFastFont_Half;
    DDSURFACEDATA m_lpFastFont_FullAdd;
    sFullCacheGrid m_FullGrid;
    std::map<uint16_t, int> m_FullCells;
};
