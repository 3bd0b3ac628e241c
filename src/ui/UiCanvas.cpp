/*
 * Keeps two kWidth x kHeight 32-bit buffers: a background holding the dimmed game picture and the
 * pixels that are drawn on. Clear copies the background over the pixels, and the fill, frame,
 * bevel and text calls then draw on them clipped to the canvas. Text is measured and drawn code
 * point by code point from UTF-8. When no face is open, characters still take fixed widths, so
 * layout works without glyphs.
 */
#include "ui/UiCanvas.h"

#include <algorithm>

cUiCanvas::cUiCanvas() {
    m_Pixels.Create(kWidth, kHeight, 4);
    m_Background.Create(kWidth, kHeight, 4);
    // Both buffers start opaque black.
    m_Pixels.Fill(0xFF000000);
    m_Background.Fill(0xFF000000);
}

bool cUiCanvas::OpenFace(const std::string& szFaceUtf8) { return m_Face.Open(szFaceUtf8, kTextHeight, 0); }

void cUiCanvas::SetBackground(const cPixelBuffer* pFrame) {
    m_Background.Fill(0xFF000000);
    // Only 4-byte frames are used; a larger frame is cropped and a smaller one leaves black around
    // it.
    if (pFrame && !pFrame->Empty() && pFrame->BytesPerPixel() == 4) {
        const int w = std::min(pFrame->Width(), kWidth);
        const int h = std::min(pFrame->Height(), kHeight);
        for (int y = 0; y < h; ++y) {
            const uint32_t* src = pFrame->Row<uint32_t>(y);
            uint32_t* dst = m_Background.Row<uint32_t>(y);
            // Halving each channel: drop the low bit of each byte, then shift.
            for (int x = 0; x < w; ++x) dst[x] = 0xFF000000 | ((src[x] & 0x00FEFEFE) >> 1);
        }
    }
    // The pixels show the new background at once.
    Clear();
}

void cUiCanvas::Clear() {
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(m_Background.Row<uint32_t>(y), kWidth, m_Pixels.Row<uint32_t>(y));
}

void cUiCanvas::FillRect(const sUiRect& rect, uint32_t colour) {
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.w, kWidth), y1 = std::min(rect.y + rect.h, kHeight);
    // max(x0, x1) keeps the range from running backwards when the rectangle lies off the left or
    // right edge; rows outside the canvas are skipped by the loop bounds.
    for (int y = y0; y < y1; ++y) std::fill(m_Pixels.Row<uint32_t>(y) + x0, m_Pixels.Row<uint32_t>(y) + std::max(x0, x1), colour);
}

void cUiCanvas::FrameRect(const sUiRect& rect, uint32_t colour) {
    if (rect.w <= 0 || rect.h <= 0) return;
    FillRect({rect.x, rect.y, rect.w, 1}, colour);
    FillRect({rect.x, rect.y + rect.h - 1, rect.w, 1}, colour);
    FillRect({rect.x, rect.y, 1, rect.h}, colour);
    FillRect({rect.x + rect.w - 1, rect.y, 1, rect.h}, colour);
}

void cUiCanvas::Bevel(const sUiRect& rect, bool bSunken) {
    if (rect.w <= 0 || rect.h <= 0) return;
    const uint32_t topLeft = bSunken ? ui_theme::kPanelShadow : ui_theme::kPanelLight;
    // Raised: light top-left and dark bottom-right; sunken: shadow top-left and light
    // bottom-right.
    const uint32_t bottomRight = bSunken ? ui_theme::kPanelLight : ui_theme::kFrameDark;
    FillRect({rect.x, rect.y, rect.w, 1}, topLeft);
    FillRect({rect.x, rect.y, 1, rect.h}, topLeft);
    FillRect({rect.x, rect.y + rect.h - 1, rect.w, 1}, bottomRight);
    FillRect({rect.x + rect.w - 1, rect.y, 1, rect.h}, bottomRight);
}

char32_t NextUtf8CodePoint(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    // The lead byte gives the number of continuation bytes: 1 for 110xxxxx, 2 for 1110xxxx and 3
    // for 11110xxx; any other byte of 0x80 or more gives -1. Needs pos < size.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    // A bad lead byte or a sequence cut off at the end yields U+FFFD and consumes one byte.
    if (extra < 0 || pos + extra >= text.size() + (extra == 0 ? 1 : 0)) {
        ++pos;
        return extra == 0 ? lead : U'\uFFFD';
    }
    // Example: C3 A9 gives C3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            // A bad continuation consumes only the lead, so the next call resumes at the following
            // byte.
            ++pos;
            return U'\uFFFD';
        }
        code = (code << 6) | (byte(pos + i) & 0x3F);
    }
    pos += size_t(extra) + 1;
    return code;
}

int cUiCanvas::Advance(char32_t code) const {
    if (m_Face.IsOpen()) return m_Face.Advance(code);
    // With no face: half the text height for ASCII, the full height for anything else.
    return code < 0x80 ? kTextHeight / 2 : kTextHeight;  // room kept as if a face were there
}

int cUiCanvas::TextWidth(std::string_view utf8) const {
    int width = 0;
    for (size_t pos = 0; pos < utf8.size();) width += Advance(NextUtf8CodePoint(utf8, pos));
    return width;
}

int cUiCanvas::DrawText(int x, int y, std::string_view utf8, uint32_t colour, const sUiRect& clip) {
    const int x0 = std::max(clip.x, 0), y0 = std::max(clip.y, 0);
    const int x1 = std::min(clip.x + clip.w, kWidth), y1 = std::min(clip.y + clip.h, kHeight);
    // Glyphs are placed against a baseline one ascent below the top y.
    const int baseline = y + m_Face.Ascent();
    int pen = x;
    sGlyphImage glyph;
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t code = NextUtf8CodePoint(utf8, pos);
        if (m_Face.IsOpen() && m_Face.Render(code, glyph)) {
            for (int gy = 0; gy < glyph.nHeight; ++gy) {
                const int py = baseline - glyph.nTop + gy;
                if (py < y0 || py >= y1) continue;
                uint32_t* row = m_Pixels.Row<uint32_t>(py);
                for (int gx = 0; gx < glyph.nWidth; ++gx) {
                    const int px = pen + glyph.nLeft + gx;
                    // Mask pixels overwrite with the colour; there is no blending.
                    if (px >= x0 && px < x1 && glyph.mask[size_t(gy) * glyph.nWidth + gx]) row[px] = colour;
                }
            }
            pen += glyph.nAdvance;
        } else {
            // A character without a glyph still takes its width, so the text that follows stays in
            // place.
            pen += Advance(code);
        }
    }
    // Returns the width advanced in pixels, which is 0 for empty text.
    return pen - x;
}

std::vector<std::string> cUiCanvas::WrapText(std::string_view utf8, int nWidth) const {
    std::vector<std::string> lines;
    size_t lineStart = 0, pos = 0;
    size_t lastSpace = std::string_view::npos;  // byte position of the last space in the line
    // Ends the line at byte end; the next one starts at next (a space or
    // line feed between them is dropped).
    const auto endLine = [&](size_t end, size_t next) {
        lines.emplace_back(utf8.substr(lineStart, end - lineStart));
        lineStart = next;
        lastSpace = std::string_view::npos;
    };
    int width = 0;
    while (pos < utf8.size()) {
        const size_t start = pos;
        const char32_t code = NextUtf8CodePoint(utf8, pos);
        // Carriage returns take no width and never break a line.
        if (code == U'\r') continue;
        const int advance = Advance(code);
        // start > lineStart keeps at least one character on each line, so a character wider than
        // nWidth stands alone.
        const bool overflow = width + advance > nWidth && start > lineStart;
        // A line feed ends the line, and so does a space that overflows; either character is
        // dropped.
        if (code == U'\n' || (overflow && code == U' ')) {
            endLine(start, pos);
            width = 0;
            continue;
        }
        if (overflow) {
            // After the last space the word moves on to the next line; a
            // line without a space breaks before this character.
            if (lastSpace != std::string_view::npos)
                endLine(lastSpace, lastSpace + 1);
            else
                endLine(start, start);
            // Example with 8-pixel characters and nWidth 40: in "ab cde", 'e' overflows, so "ab"
            // ends the line and the new line's width is that of "cd", 16.
            width = TextWidth(utf8.substr(lineStart, start - lineStart));
        }
        if (code == U' ') lastSpace = start;
        width += advance;
    }
    lines.emplace_back(utf8.substr(lineStart));
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r') line.pop_back();
    return lines;
}
