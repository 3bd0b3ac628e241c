#pragma once
// The three system fonts: 0 small, 1 the normal font, 2 the title font.
#include <string>

#include "gfx/Font.h"

inline constexpr int kSystemFontCount = 3;

// The built-in setting of system font n (face "ＭＳ ゴシック", frame image
// "bmp\Window.bmp" and symbol image "bmp\Symbol.bmp" of the fixed table).
FONTSETTING SystemFontSetting(int n);

// Creates the three fonts with the face szFaceSjis; a fast-font mode of 2
// takes nFontCacheSwitch. False when a font could not be made.
bool CreateSystemFonts(const std::string& szFaceSjis, int nFontCacheSwitch);
void ReleaseSystemFonts();
cFont& SystemFont(int n);
