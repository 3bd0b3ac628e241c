// Text drawn by cFont: measured sizes match the ink, fixed-pitch cells,
// the glyph caches and their fall-back, symbols, and the font colour in
// every back end. Glyph shapes depend on the installed Japanese face, so
// these tests look at where ink lands, not at its shape.
#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "GfxFixture.h"
#include "core/ShiftJis.h"
#include "gfx/Blit.h"
#include "gfx/Font.h"
#include "gfx/Palette.h"
#include "gfx/SurfaceCreate.h"

namespace {

using Rows = std::vector<std::string>;

std::string Sjis(const char* utf8) { return Utf8ToSjis(utf8).value(); }

FONTSETTING Setting(int height, int pitchX, int pitchY, int fast) {
    FONTSETTING s;
    s.szFaceName = Sjis("ＭＳ ゴシック");
    s.nHeight = height;
    s.nPitchX = pitchX;
    s.nPitchY = pitchY;
    s.dwColor = PalNumOf('R');
    s.nFastFont = fast;
    return s;
}

// The bounding box of the ink of letter c in the screen's top-left area.
struct sInk {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int count = 0;
};
sInk InkOf(const Rows& rows, char c, int x0 = 0, int x1 = 1 << 20) {
    sInk ink;
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = x0; x < std::min(x1, int(rows[size_t(y)].size())); ++x)
            if (rows[size_t(y)][size_t(x)] == c) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.count;
            }
    return ink;
}

// The device of the configuration, with the report in a temporary folder.
class FontDraw : public ::testing::TestWithParam<sGfxConfig> {
protected:
    cTempFolder folder;
    cGfxLog log;
    cGfxScope scope{GetParam()};
};

// A line of half-width, full-width and kana text: every character has ink
// in its own cell, only in the font colour, and nothing lands outside the
// measured box. The fast-font mode draws the same pixels from its caches.
TEST_P(FontDraw, MixedLineFillsItsCellsInTheFontColour) {
    ASSERT_TRUE(scope.Ok());
    const std::string text = Sjis("Ab1ｱｲ漢字かなカナ");
    Rows drawn[2];
    for (int fast = 0; fast < 2; ++fast) {
        cFont font;
        ASSERT_TRUE(font.CreateFont(Setting(16, 16, 16, fast)));
        ASSERT_TRUE(font.Face().IsOpen());
        int w = 0, h = 0;
        font.MeasureText(text, w, h);
        EXPECT_EQ(w, 16 * 11);
        EXPECT_EQ(h, 16);
        DDSURFACEDATA* back = DDBackBufferSurface();
        DDClearPal(back, PalNumOf('K'));
        font.DrawText(back, 0, 0, text);
        drawn[fast] = ScreenRows(16 * 12, 20);
        for (int cell = 0; cell < 11; ++cell)
            EXPECT_GT(InkOf(drawn[fast], 'R', cell * 16, cell * 16 + 16).count, 0) << "cell " << cell;
        const sInk ink = InkOf(drawn[fast], 'R');
        EXPECT_LT(ink.right, w);
        EXPECT_LT(ink.bottom, h);
        for (const std::string& row : drawn[fast])
            for (char c : row) ASSERT_TRUE(c == 'R' || c == 'K') << "only the font colour is drawn";
    }
    EXPECT_EQ(drawn[0], drawn[1]);
}

TEST_P(FontDraw, ProportionalTextMeasuresWhatItDraws) {
    ASSERT_TRUE(scope.Ok());
    FONTSETTING setting = Setting(16, 0, 18, 0);
    setting.szFaceName = Sjis("ＭＳ Ｐゴシック");
    cFont font;
    ASSERT_TRUE(font.CreateFont(setting));
    const std::string text = Sjis("iiii WWWW\nあい");
    int w = 0, h = 0;
    font.MeasureText(text, w, h);
    EXPECT_EQ(h, 36);
    EXPECT_LT(w, 16 * 9);  // narrow letters take less than a full cell
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('K'));
    font.DrawText(back, 0, 0, text);
    const sInk ink = InkOf(ScreenRows(200, 40), 'R');
    EXPECT_GT(ink.count, 0);
    EXPECT_LE(ink.right, w - 1);
    EXPECT_GE(ink.right, w - 4);  // the last glyph's ink reaches the measured end
    EXPECT_GE(ink.bottom, 18);    // the second line is drawn one pitch lower
}

TEST_P(FontDraw, SymbolsReplaceLowercaseLetters) {
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA symbols;
    ASSERT_TRUE(DDCreateSurface(&symbols, 26 * 4, 4, 1, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM));
    Rows icons(4, std::string());
    for (int i = 0; i < 26; ++i)
        for (std::string& row : icons) row += std::string(4, "GBYW"[i % 4]);
    FillFromRows(symbols, icons);
    FONTSETTING setting = Setting(4, 4, 4, 0);
    setting.lpSymbol = &symbols;
    cFont font;
    ASSERT_TRUE(font.CreateFont(setting));
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('K'));
    font.DrawText(back, 0, 0, "abc");
    EXPECT_EQ(ScreenRows(12, 4), (Rows(4, "GGGGBBBBYYYY")));
    DDClearPal(back, PalNumOf('K'));
    font.DrawText(back, 0, 0, "abc", true);  // letters, no icons
    EXPECT_EQ(InkOf(ScreenRows(12, 4), 'G').count, 0);
}

// The exact pixels with the bundled gothic face (skipped with another face).
TEST_P(FontDraw, GoldenWithTheBundledFace) {
    ASSERT_TRUE(scope.Ok());
    cFont font;
    ASSERT_TRUE(font.CreateFont(Setting(12, 12, 12, 1)));
    if (font.Face().FilePath().find("ipag.ttf") == std::string::npos &&
        font.Face().FilePath().find("fonts-japanese-gothic.ttf") == std::string::npos)
        GTEST_SKIP() << "another face: " << font.Face().FilePath();
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('K'));
    font.DrawText(back, 0, 0, Sjis("Aｱあ"));
    Rows rows = ScreenRows(36, 12);
    for (std::string& row : rows)
        for (char& c : row) c = c == 'R' ? '#' : '.';
    EXPECT_EQ(rows, (Rows{
                        "....................................",
                        "...##...............................",
                        "...##.........####..........#.......",
                        "...##............#........######....",
                        "..#..#.........#.#..........#..#....",
                        "..#..#.........##...........#####...",
                        "..####.........#...........##.#..##.",
                        "..#..#.........#..........#.#.#...#.",
                        ".#....#........#.........#..##....#.",
                        "..............#..........#..#....##.",
                        "..............#..........####..###..",
                        "....................................",
                    }));
}

// A window sized to its text: the frame image's corner, the outline one
// border outside it, the text over it; the panel centred on the frame image.
TEST_P(FontDraw, WindowTextAndCentredWindow) {
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA frame;
    ASSERT_TRUE(DDCreateSurface(&frame, 40, 20, 0, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM));
    DDClearPal(&frame, PalNumOf('B'));
    FONTSETTING setting = Setting(8, 8, 8, 0);
    setting.lpFrame = &frame;
    setting.dwBorderPal = PalNumOf('W');
    cFont font;
    ASSERT_TRUE(font.CreateFont(setting));
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('K'));
    font.DrawWindowText(back, 1, 1, 0, 0, "AB");
    const Rows rows = ScreenRows(20, 11);
    EXPECT_EQ(rows[0].substr(0, 19), "WWWWWWWWWWWWWWWWWW" "K");
    EXPECT_EQ(rows[9].substr(0, 19), "WWWWWWWWWWWWWWWWWW" "K");
    EXPECT_EQ(InkOf(rows, 'R').count + InkOf(rows, 'B').count, 16 * 8);  // the panel under the text
    EXPECT_GT(InkOf(rows, 'R').count, 0);

    DDClearPal(back, PalNumOf('K'));
    font.DrawWindow(back, kCentrePanel, kCentrePanel, 20, 10);
    const sInk panel = InkOf(ScreenRows(40, 20), 'B');
    EXPECT_EQ(panel.left, 10);
    EXPECT_EQ(panel.top, 5);
}

TEST_P(FontDraw, DigitSurfaceHoldsTenCells) {
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA digits;
    ASSERT_TRUE(DDCreateSurface(&digits, 80, 8, 1, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_VIDEO_RT));
    cFont font;
    ASSERT_TRUE(font.CreateFont(Setting(8, 8, 8, 0)));
    font.DrawDigits(&digits);
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('K'));
    DDBlt(back, 0, 0, 80, 8, &digits, 0, 0, BLT_TRANSPARENT);
    const Rows rows = ScreenRows(80, 8);
    for (int cell = 0; cell < 10; ++cell) EXPECT_GT(InkOf(rows, 'R', cell * 8, cell * 8 + 8).count, 0) << cell;
}

INSTANTIATE_TEST_SUITE_P(AllBackEnds, FontDraw, ::testing::ValuesIn(AllGfxConfigs()), GfxConfigName);

TEST(FontCache, GridFollowsThePitchAndBackEnd) {
    EXPECT_EQ(FullCacheGrid(true, 16, 16).Capacity(), 1024);
    EXPECT_EQ(FullCacheGrid(true, 10, 10).Capacity(), 1024);
    EXPECT_EQ(FullCacheGrid(true, 64, 48).Capacity(), 16 * 21);
    EXPECT_EQ(FullCacheGrid(false, 16, 16).Capacity(), 32 * 30);
    EXPECT_EQ(FullCacheGrid(false, 32, 32).Capacity(), 20 * 15);
}

// A cache too small for the fixed glyph set is filled in order and then
// full; a character that finds it full is still drawn, as without a cache.
TEST(FontCache, FullCacheFallsBackToThePlatformFont) {
    cTempFolder folder;
    cGfxLog log;
    cGfxScope scope({"DirectDraw32", false, 32, false});
    ASSERT_TRUE(scope.Ok());
    cFont fast, plain;
    ASSERT_TRUE(fast.CreateFont(Setting(60, 64, 64, 1)));
    ASSERT_TRUE(plain.CreateFont(Setting(60, 64, 64, 0)));
    EXPECT_EQ(fast.FullCacheCapacity(), 10 * 7);
    EXPECT_EQ(fast.FullCacheCount(), 70);
    const std::string text = Sjis("０漢");
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('K'));
    fast.DrawText(back, 0, 0, text);
    const Rows fromCache = ScreenRows(128, 64);
    DDClearPal(back, PalNumOf('K'));
    plain.DrawText(back, 0, 0, text);
    EXPECT_EQ(fromCache, ScreenRows(128, 64));
    EXPECT_GT(InkOf(fromCache, 'R', 64, 128).count, 0);
}

TEST(FontCache, FastFontWithoutPitchIsReported) {
    cTempFolder folder;
    cGfxLog log;
    cGfxScope scope({"Direct3D32", true, 32, true});
    ASSERT_TRUE(scope.Ok());
    cFont font;
    ASSERT_TRUE(font.CreateFont(Setting(16, 0, 16, 1)));
    EXPECT_TRUE(log.Has("※フォントクラスで文字間が未設定！"));
    EXPECT_FALSE(font.IsFast());
    int w = 0, h = 0;
    font.MeasureText(Sjis("あ"), w, h);
    EXPECT_GT(w, 0);
}

TEST(FontMeasure, TwoLinesOfFullWidthCharacters) {
    cTempFolder folder;
    cGfxLog log;
    cGfxScope scope({"Direct3D32", true, 32, true});
    ASSERT_TRUE(scope.Ok());
    cFont font;
    ASSERT_TRUE(font.CreateFont(Setting(16, 16, 16, 0)));
    int w = 0, h = 0;
    font.MeasureText(Sjis("ＡＢ\nＣ"), w, h);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    // A lead byte at the very end counts as one character and is not read past.
    font.MeasureText(std::string("A\x82", 2), w, h);
    EXPECT_EQ(w, 32);
}

}  // namespace
