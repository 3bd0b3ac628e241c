/*
 * Renders Shift-JIS text with a font face onto surfaces. CreateFont stores the settings, opens the
 * face and creates a 640×480 work surface. With the fast option it also builds two glyph caches: a
 * 16×16 grid of single-byte cells and a double-byte grid filled on demand. DrawText measures the
 * text, clears that area of the work surface and draws the glyphs there, from the caches or
 * directly. It then copies the result transparently to the destination and, with a symbol image
 * and a pitch, overlays symbol cells for lowercase letters.
 */
#include "gfx/Font.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "core/AppServices.h"
#include "core/ShiftJis.h"
#include "gfx/Blit.h"
#include "gfx/FrameRect.h"
#include "gfx/TextFormat.h"
#include "gfx/Palette.h"
#include "gfx/RenderDevice.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SurfaceLock.h"

namespace {

// The glyphs rendered into the double-byte cache when it is built, in this
// order, as many as fit.
constexpr const char* kPrerenderedGlyphs =
    "０１２３４５６７８９ー～、。．！？「」（）・…※→↑↓←＋－＝○●×ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"
    "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"
    "まみむめもやゆよらりるれろわをんがぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽぁぃぅぇぉっゃゅょアイウエオ"
    "カキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲンガギグゲゴザジズゼゾダヂヅデト"
    "バビブベボヴパピプペポァィゥェォッャュョ□■☆★％＆＜＞：";

// The work surface's size; it also bounds unpitched glyph clipping and the plain-surface
// double-byte grid.
constexpr int kWorkWidth = 640, kWorkHeight = 480;

// The code point of one Shift-JIS character (one or two bytes); 0 when it
// does not convert.
char32_t CodePointOf(std::string_view ch) {
    const auto b = static_cast<unsigned char>(ch[0]);
    if (ch.size() == 1) {
        if (b < 0x80) return b;
        // Bytes 0xA1..0xDF map linearly from U+FF61, so 0xB1 gives U+FF71.
        if (b >= 0xA1 && b <= 0xDF) return char32_t(0xFF61 + (b - 0xA1));  // half-width kana
        return 0;
    }
    // Double-byte characters are converted to UTF-8 and decoded by hand. Only 1- to 3-byte
    // sequences are read, so anything longer yields 0.
    const std::optional<std::string> utf8 = SjisToUtf8(ch);
    if (!utf8 || utf8->empty()) return 0;
    const auto* u = reinterpret_cast<const unsigned char*>(utf8->data());
    if (u[0] < 0x80) return u[0];
    if ((u[0] & 0xE0) == 0xC0 && utf8->size() >= 2) return char32_t((u[0] & 0x1F) << 6 | (u[1] & 0x3F));
    if ((u[0] & 0xF0) == 0xE0 && utf8->size() >= 3)
        return char32_t((u[0] & 0x0F) << 12 | (u[1] & 0x3F) << 6 | (u[2] & 0x3F));
    return 0;
}

// The pixel value of a palette number in a surface, as a fill writes it.
uint32_t PixelOfPalNum(const cSurfacePixels& part, uint32_t dwPalNum) {
    const uint32_t colour = PalNumToRGB(dwPalNum);
    // Texture mode converts the RGB colour to the surface's format, while the plain mode writes
    // the PalNumToRGB value as it is.
    return DTCon() ? ArgbToPixel(part.format, colour) : colour;
}

// Writes the glyph's ink with its pen at (penX, baseline), clipped to the
// rectangle (clipX, clipY, clipW, clipH).
void PutGlyph(DDSURFACEDATA* lpTarget, int penX, int baseline, const sGlyphImage& glyph, uint32_t dwPalNum,
              int clipX, int clipY, int clipW, int clipH) {
    DDSURFACEDATA* target = DDResolveSurface(lpTarget);
    cSurfacePixels* part = target ? target->Pixels() : nullptr;
    if (!part || part->pixels.Empty()) return;
    const uint32_t pixel = PixelOfPalNum(*part, dwPalNum);
    // The clip rectangle is also cut to the surface, so ink outside either is skipped pixel by
    // pixel.
    const int x0 = std::max(clipX, 0), y0 = std::max(clipY, 0);
    const int x1 = std::min(clipX + clipW, part->pixels.Width()), y1 = std::min(clipY + clipH, part->pixels.Height());
    for (int j = 0; j < glyph.nHeight; ++j) {
        // Glyph row 0 lies nTop pixels above the baseline, and column 0 lies nLeft pixels right of
        // the pen. The mask is row-major and nWidth wide, and zero entries leave the target
        // untouched.
        const int y = baseline - glyph.nTop + j;
        if (y < y0 || y >= y1) continue;
        for (int i = 0; i < glyph.nWidth; ++i) {
            const int x = penX + glyph.nLeft + i;
            if (x < x0 || x >= x1 || !glyph.mask[size_t(j) * size_t(glyph.nWidth) + size_t(i)]) continue;
            part->pixels.Set(x, y, pixel);
        }
    }
}

// Splits text into lines at "\n" (never inside a double-byte character).
template <class F>
void ForEachLine(std::string_view text, F&& f) {
    size_t start = 0, pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '\n') {
            f(text.substr(start, pos - start));
            start = ++pos;
            continue;
        }
        pos += SjisCharLength(text, pos);
    }
    // The remainder is always passed, so empty text or a trailing '\n' yields one empty last line.
    f(text.substr(start));
}

int CharacterCount(std::string_view line) {
    int count = 0;
    for (size_t pos = 0; pos < line.size(); pos += SjisCharLength(line, pos)) ++count;
    return count;
}

}  // namespace

sFullCacheGrid FullCacheGrid(bool bTextureMode, int nPitchX, int nPitchY) {
    if (nPitchX <= 0 || nPitchY <= 0) return {};
    // Texture mode fits the grid within 1024 pixels per side and the plain mode within the work
    // surface, capped at 32 columns and 32 or 30 rows. For example, a 24×24 pitch gives 32×32 in
    // texture mode and 26×20 otherwise.
    if (bTextureMode) return {std::min(32, 1024 / nPitchX), std::min(32, 1024 / nPitchY)};
    return {std::min(32, kWorkWidth / nPitchX), std::min(30, kWorkHeight / nPitchY)};
}

cFont::~cFont() = default;

bool cFont::CreateFont(const FONTSETTING& setting) {
    m_nPitchX = setting.nPitchX;
    m_nPitchY = setting.nPitchY;
    m_nHeight = setting.nHeight;
    m_dwColorPal = setting.dwColor;
    m_dwColor = PalNumToRGB(setting.dwColor);
    m_lpFrame = setting.lpFrame;
    m_nBorder = setting.nBorder;
    m_dwBorderPal = setting.dwBorderPal;
    m_lpSymbol = setting.lpSymbol;
    m_bSymbol = setting.lpSymbol != nullptr;
    m_bFast = setting.nFastFont != 0;
    // A face that fails to open is only reported, and set-up continues.
    if (!m_Face.Open(SjisForDisplay(setting.szFaceName), setting.nHeight, setting.nWidth))
        Report("Font not found: %s", SjisForDisplay(setting.szFaceName).c_str());
    if (!DDCreateSurface(&m_Work, kWorkWidth, kWorkHeight, 1, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_VIDEO_RT)) {
        Report("DDCreateSurface Font::Work");
        // Failing to create the work surface asks the application to close.
        AppServices().PostCloseRequest();
        return false;
    }
    // Old caches are released and the double-byte map emptied first, so a repeated CreateFont
    // rebuilds from nothing.
    DDReleaseSurface(&m_lpFastFont_Half);
    DDReleaseSurface(&m_lpFastFont_FullAdd);
    m_FullCells.clear();
    m_FullGrid = {};
    if (!m_bFast) return true;
    if (m_nPitchX <= 0 || m_nPitchY <= 0) {
        Report("※フォントクラスで文字間が未設定！");
        // Without a pitch the cache cells cannot be laid out, so this font falls back to drawing
        // every glyph directly.
        m_bFast = false;
        return true;
    }
    return BuildCaches();
}

bool cFont::BuildCaches() {
    if (!DDCreateSurface(&m_lpFastFont_Half, 16 * m_nPitchX, 16 * m_nPitchY, 1, DDMEMORYTYPE_SYSTEM,
                         DTMEMORYTYPE_VIDEO_RT)) {
        Report("m_lpFastFont_Half Err");
        AppServices().PostCloseRequest();
        return false;
    }
    m_FullGrid = FullCacheGrid(DTCon() != nullptr, m_nPitchX, m_nPitchY);
    // Sizes are at least 1, so a grid with no cells still gets a surface.
    if (!DDCreateSurface(&m_lpFastFont_FullAdd, std::max(1, m_FullGrid.nColumns * m_nPitchX),
                         std::max(1, m_FullGrid.nRows * m_nPitchY), 1, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_VIDEO_RT)) {
        Report("m_lpFastFont_FullAdd Err");
        AppServices().PostCloseRequest();
        return false;
    }
    RestoreFont();
    return true;
}

void cFont::RestoreFont() {
    if (!m_bFast || !m_lpFastFont_Half.HasParts()) return;
    DDFillPal(&m_lpFastFont_Half, 0, 0, 16 * m_nPitchX, 16 * m_nPitchY, 0);
    // Single-byte cells sit at (c mod 16, c / 16) in pitch units. Control codes, space, 0x7F..0xA0
    // and 0xE0 up are skipped, so those cells stay blank.
    for (int c = 0x21; c < 0x100; ++c) {
        if (c >= 0x7F && (c < 0xA1 || c > 0xDF)) continue;
        const char byte = static_cast<char>(c);
        DrawGlyph(&m_lpFastFont_Half, (c % 16) * m_nPitchX, (c / 16) * m_nPitchY, std::string_view(&byte, 1));
    }
    // The double-byte cache keeps its characters in their cells; a fresh
    // cache starts with the fixed glyph set.
    std::map<uint16_t, int> cells = std::move(m_FullCells);
    m_FullCells.clear();
    DDFillPal(&m_lpFastFont_FullAdd, 0, 0, m_FullGrid.nColumns * m_nPitchX, m_FullGrid.nRows * m_nPitchY, 0);
    if (cells.empty()) {
        // The fixed set is converted to Shift-JIS and read two bytes at a time, stopping when the
        // grid is full. A failed conversion leaves the cache empty.
        const std::string glyphs = Utf8ToSjis(kPrerenderedGlyphs).value_or(std::string());
        for (size_t pos = 0; pos + 1 < glyphs.size(); pos += 2)
            if (FullCell(uint16_t(uint8_t(glyphs[pos]) << 8 | uint8_t(glyphs[pos + 1]))) < 0) break;
        return;
    }
    // Characters are redrawn in ascending cell order. Because FullCell numbers cells by map size,
    // each character gets its old cell back.
    std::vector<std::pair<int, uint16_t>> order;
    for (const auto& [code, cell] : cells) order.emplace_back(cell, code);
    std::sort(order.begin(), order.end());
    for (const auto& entry : order) FullCell(entry.second);
}

int cFont::FullCell(uint16_t code) {
    if (const auto it = m_FullCells.find(code); it != m_FullCells.end()) return it->second;
    // Cells are numbered in order of first use and fill rows left to right. Once the grid's
    // capacity is reached, new characters get -1 and nothing is evicted.
    const int cell = int(m_FullCells.size());
    if (cell >= m_FullGrid.Capacity()) return -1;
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    DrawGlyph(&m_lpFastFont_FullAdd, (cell % m_FullGrid.nColumns) * m_nPitchX, (cell / m_FullGrid.nColumns) * m_nPitchY,
              std::string_view(bytes, 2));
    m_FullCells.emplace(code, cell);
    return cell;
}

void cFont::DrawGlyph(DDSURFACEDATA* lpTarget, int x, int y, std::string_view ch) {
    sGlyphImage glyph;
    if (!m_Face.Render(CodePointOf(ch), glyph)) return;  // the cell stays empty
    int offsetX = 0, offsetY = 0;
    // Centred glyphs sit mid-cell by advance and font height. Uncentred single-byte glyphs get a
    // small inset: a 16×16 pitch gives 2 right and 0 down.
    if (m_bCentre && m_nPitchX > 0) {
        offsetX = (m_nPitchX - glyph.nAdvance) / 2;
        offsetY = (m_nPitchY - m_nHeight) / 2;
    } else if (ch.size() == 1 && m_nPitchX > 0) {
        offsetX = m_nPitchX / 8;
        offsetY = m_nPitchY / 16 - 1;
    }
    // A pitched glyph stays inside its cell, as the cache cells keep it.
    const int clipW = m_nPitchX > 0 ? m_nPitchX : kWorkWidth;
    const int clipH = m_nPitchY > 0 ? m_nPitchY : kWorkHeight;
    // The baseline is the cell top plus the face ascent. Clipping is to the cell at (x, y), or to
    // the work-surface size when there is no pitch.
    PutGlyph(lpTarget, x + offsetX, y + offsetY + m_Face.Ascent(), glyph, m_dwColorPal, x, y, clipW, clipH);
}

int cFont::LineExtent(std::string_view line) const {
    int width = 0;
    for (size_t pos = 0; pos < line.size(); pos += SjisCharLength(line, pos))
        width += m_Face.Advance(CodePointOf(line.substr(pos, SjisCharLength(line, pos))));
    return width;
}

void cFont::MeasureText(std::string_view text, int& nWidth, int& nHeight) const {
    nWidth = 0;
    int lines = 0;
    ForEachLine(text, [&](std::string_view line) {
        ++lines;
        // Pitched lines are pitch × character count wide whatever the glyphs' widths, while
        // unpitched lines sum the face's advances.
        nWidth = std::max(nWidth, m_nPitchX > 0 ? m_nPitchX * CharacterCount(line) : LineExtent(line));
    });
    nHeight = m_nPitchY * lines;
}

void cFont::DrawPitched(DDSURFACEDATA* lpTarget, std::string_view text, bool bNoSymbols) {
    int x = 0, y = 0;
    for (size_t pos = 0; pos < text.size();) {
        const size_t length = SjisCharLength(text, pos);
        const std::string_view ch = text.substr(pos, length);
        pos += length;
        if (ch == "\n") {
            x = 0;
            y += m_nPitchY;
            continue;
        }
        const auto b = static_cast<unsigned char>(ch[0]);
        // With a symbol image set, lowercase letters are left blank here for DrawSymbols to fill,
        // unless bNoSymbols is set.
        const bool symbol = length == 1 && m_bSymbol && !bNoSymbols && b >= 'a' && b <= 'z';
        if (ch != " " && !symbol) {
            // Single bytes come from the half-width cache cell that RestoreFont drew them into.
            if (length == 1 && m_bFast) {
                DDBlt(lpTarget, x, y, m_nPitchX, m_nPitchY, &m_lpFastFont_Half, (b % 16) * m_nPitchX,
                      (b / 16) * m_nPitchY, BLT_TRANSPARENT);
            } else if (length == 2 && m_bFast && ch != "\x81\x40") {
                const int cell = FullCell(uint16_t(b << 8 | static_cast<unsigned char>(ch[1])));
                if (cell >= 0)
                    DDBlt(lpTarget, x, y, m_nPitchX, m_nPitchY, &m_lpFastFont_FullAdd,
                          (cell % m_FullGrid.nColumns) * m_nPitchX, (cell / m_FullGrid.nColumns) * m_nPitchY,
                          BLT_TRANSPARENT);
                else
                    DrawGlyph(lpTarget, x, y, ch);  // the cache is full
            } else {
                DrawGlyph(lpTarget, x, y, ch);
            }
        }
        // Every character advances one pitch, whether drawn or not.
        x += m_nPitchX;
    }
}

void cFont::DrawSymbols(DDSURFACEDATA* lpDst, int x, int y, std::string_view text) {
    int cx = x, cy = y;
    for (size_t pos = 0; pos < text.size();) {
        const size_t length = SjisCharLength(text, pos);
        const auto b = static_cast<unsigned char>(text[pos]);
        pos += length;
        if (length == 1 && b == '\n') {
            cx = x;
            cy += m_nPitchY;
            continue;
        }
        // Symbol n is the n-th pitch-wide cell of the image's top row, counting from 'a', so 'c'
        // is read at x = 2 × pitch.
        if (length == 1 && b >= 'a' && b <= 'z')
            DDBlt(lpDst, cx, cy, m_nPitchX, m_nPitchY, m_lpSymbol, m_nPitchX * (b - 'a'), 0, BLT_TRANSPARENT);
        // Other characters, double-byte ones included, still advance the column so symbols line up
        // with the text.
        cx += m_nPitchX;
    }
}

void cFont::DrawText(DDSURFACEDATA* lpDst, int x, int y, std::string_view text, bool bNoSymbols) {
    if (!lpDst || !m_Work.HasParts()) return;
    int width = 0, height = 0;
    MeasureText(text, width, height);
    // Empty text measures zero wide and draws nothing.
    if (width <= 0 || height <= 0) return;
    // Only the measured area of the shared work surface is cleared before the text is drawn into
    // it.
    DDFillPal(&m_Work, 0, 0, width, height, 0);
    if (m_nPitchX > 0) {
        DrawPitched(&m_Work, text, bNoSymbols);
    } else {
        int line = 0;
        ForEachLine(text, [&](std::string_view part) {
            int penX = 0;
            for (size_t pos = 0; pos < part.size();) {
                const size_t length = SjisCharLength(part, pos);
                const std::string_view ch = part.substr(pos, length);
                pos += length;
                // Unpitched lines sit m_nPitchY apart, and glyphs advance by the face's own
                // widths.
                DrawGlyph(&m_Work, penX, line * m_nPitchY, ch);
                penX += m_Face.Advance(CodePointOf(ch));
            }
            ++line;
        });
    }
    DDBlt(lpDst, x, y, width, height, &m_Work, 0, 0, BLT_TRANSPARENT);
    // Symbols go straight onto the destination after the text, on the same pitch grid.
    if (m_bSymbol && !bNoSymbols && m_lpSymbol && m_nPitchX > 0) DrawSymbols(lpDst, x, y, text);
}

void cFont::CentrePanel(int& x, int& y, int nWidth, int nHeight) const {
    // Only kCentrePanel coordinates are replaced, and only when a frame is set. The panel is
    // centred in the frame's size, so 100 wide in 640 gives 270.
    if (m_lpFrame && x == kCentrePanel) x = (m_lpFrame->nWidth - nWidth) / 2;
    if (m_lpFrame && y == kCentrePanel) y = (m_lpFrame->nHeight - nHeight) / 2;
}

void cFont::DrawWindow(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight) {
    CentrePanel(x, y, nWidth, nHeight);
    DDWindowPanel(lpDst, x, y, nWidth, nHeight, m_lpFrame, m_nBorder, m_dwBorderPal);
}

void cFont::DrawWindowText(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, std::string_view text) {
    int textWidth = 0, textHeight = 0;
    MeasureText(text, textWidth, textHeight);
    // A size of 0 or less takes the measured text size.
    const int width = nWidth > 0 ? nWidth : textWidth, height = nHeight > 0 ? nHeight : textHeight;
    // Centring here first gives the text the same position as the panel DrawWindow draws.
    CentrePanel(x, y, width, height);
    DrawWindow(lpDst, x, y, width, height);
    DrawText(lpDst, x, y, text);
}

void cFont::DrawDigits(DDSURFACEDATA* lpSD) {
    if (!lpSD) return;
    // The surface is cleared and the digits drawn from its top-left with bNoSymbols set.
    DDClearPal(lpSD, 0);
    DrawText(lpSD, 0, 0, "0123456789", true);
}

void cFont::DrawTextF(DDSURFACEDATA* lpDst, int x, int y, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatTextV(format, args);
    va_end(args);
    DrawText(lpDst, x, y, text);
}
