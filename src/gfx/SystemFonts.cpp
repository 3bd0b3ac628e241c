/*
 * Keeps the three system fonts in a function-local array. CreateSystemFonts fills the array and
 * ReleaseSystemFonts empties it. Each font is built from its fixed row in SystemFontSetting, with
 * the face replaced by the caller's. SystemFont hands a font out by index and makes an empty one
 * on first access, so a caller gets an object even before the fonts are created.
 */
#include "gfx/SystemFonts.h"

#include <array>
#include <memory>

#include "core/ShiftJis.h"
#include "gfx/SystemSurfaces.h"

namespace {

constexpr int kFrameImage = 45;   // "bmp\Window.bmp"
constexpr int kSymbolImage = 50;  // "bmp\Symbol.bmp"

// A function-local static, so the array exists on first use whatever order other files are
// initialised in.
std::array<std::unique_ptr<cFont>, kSystemFontCount>& Fonts() {
    static std::array<std::unique_ptr<cFont>, kSystemFontCount> fonts;
    return fonts;
}

}  // namespace

FONTSETTING SystemFontSetting(int n) {
    struct sSize {
        int nHeight, nPitch, nFast;
    };
    // Each row holds height, pitch and fast-font mode. n is not range checked, so it must be 0, 1
    // or 2.
    constexpr sSize sizes[kSystemFontCount] = {{9, 10, 2}, {16, 16, 2}, {30, 32, 0}};
    const sSize& size = sizes[n];
    FONTSETTING s;
    s.szFaceName = Utf8ToSjis("ＭＳ ゴシック").value_or(std::string());
    s.nWidth = 0;
    s.nHeight = size.nHeight;
    s.nPitchX = s.nPitchY = size.nPitch;
    s.dwColor = 241;
    s.lpFrame = &SystemSurfaces()[kFrameImage];
    s.nBorder = 1;
    s.dwBorderPal = 240;
    s.lpSymbol = &SystemSurfaces()[kSymbolImage];
    s.nFastFont = size.nFast;
    return s;
}

bool CreateSystemFonts(const std::string& szFaceSjis, int nFontCacheSwitch) {
    bool ok = true;
    for (int n = 0; n < kSystemFontCount; ++n) {
        FONTSETTING setting = SystemFontSetting(n);
        setting.szFaceName = szFaceSjis;
        // Mode 2 in the table (fonts 0 and 1) means "use the caller's cache switch"; font 2 keeps
        // its 0.
        if (setting.nFastFont == 2) setting.nFastFont = nFontCacheSwitch;
        Fonts()[size_t(n)] = std::make_unique<cFont>();
        // CreateFont is evaluated before &&, so one failure does not skip the remaining fonts, and
        // ok still ends false.
        ok = Fonts()[size_t(n)]->CreateFont(setting) && ok;
    }
    return ok;
}

void ReleaseSystemFonts() {
    for (auto& font : Fonts()) font.reset();
}

cFont& SystemFont(int n) {
    auto& font = Fonts()[size_t(n)];
    if (!font) font = std::make_unique<cFont>();  // an uncreated font draws nothing
    return *font;
}
