#pragma once
// The picture a dialog is drawn into: 640 x 480 ARGB that starts as a dimmed
// copy of the last game frame, so the game stays visible behind the panel.
// Colours are fixed (the dialogs do not follow the project's palette) and
// text is drawn with the System data's face at 16 pixels.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/GlyphFace.h"
#include "gfx/PixelBuffer.h"
#include "ui/UiEvent.h"

namespace ui_theme {
inline constexpr uint32_t kPanel = 0xFFD4D0C8;
inline constexpr uint32_t kPanelLight = 0xFFFFFFFF;
inline constexpr uint32_t kPanelShadow = 0xFF808080;
inline constexpr uint32_t kFrameDark = 0xFF404040;
inline constexpr uint32_t kTitle = 0xFF0A246A;
inline constexpr uint32_t kTitleText = 0xFFFFFFFF;
inline constexpr uint32_t kText = 0xFF000000;
inline constexpr uint32_t kDisabledText = 0xFF808080;
inline constexpr uint32_t kField = 0xFFFFFFFF;
inline constexpr uint32_t kSelection = 0xFF0A246A;
inline constexpr uint32_t kSelectionText = 0xFFFFFFFF;
inline constexpr uint32_t kFocus = 0xFF0050C0;
inline constexpr uint32_t kHover = 0xFFE8E4DC;
inline constexpr uint32_t kScrollTrack = 0xFFE0DCD4;
}  // namespace ui_theme

class cUiCanvas {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    static constexpr int kTextHeight = 16;

    cUiCanvas();

    // The face for all texts; false (texts then take space but show no
    // ink) when no face can be opened.
    bool OpenFace(const std::string& szFaceUtf8);
    // The background: the frame (4 bytes a pixel, any size; the part inside
    // 640 x 480) at half brightness, black where it has no pixels.
    void SetBackground(const cPixelBuffer* pFrame);
    // Starts a picture: the background again.
    void Clear();

    void FillRect(const sUiRect& rect, uint32_t colour);
    // A one-pixel outline.
    void FrameRect(const sUiRect& rect, uint32_t colour);
    // Raised (buttons, panels) or sunken (fields, lists) edge.
    void Bevel(const sUiRect& rect, bool bSunken);
    // UTF-8 text with the cell top at y, clipped to clip; returns the width.
    int DrawText(int x, int y, std::string_view utf8, uint32_t colour, const sUiRect& clip);
    int DrawText(int x, int y, std::string_view utf8, uint32_t colour) {
        return DrawText(x, y, utf8, colour, {0, 0, kWidth, kHeight});
    }
    int TextWidth(std::string_view utf8) const;
    // UTF-8 text broken into lines no wider than nWidth: at line feeds, after
    // the last space that fits, else between any two characters (Japanese
    // text has no spaces); a line always takes at least one character.
    std::vector<std::string> WrapText(std::string_view utf8, int nWidth) const;

    const cPixelBuffer& Pixels() const { return m_Pixels; }
    uint32_t Get(int x, int y) const { return m_Pixels.Get(x, y); }

private:
    int Advance(char32_t code) const;

    cPixelBuffer m_Pixels;
    cPixelBuffer m_Background;
    cGlyphFace m_Face;
};

// Next code point of UTF-8 text at pos (advanced); U+FFFD for a bad byte.
char32_t NextUtf8CodePoint(std::string_view text, size_t& pos);
