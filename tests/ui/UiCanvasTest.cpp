/*
 * Checks the canvas's UTF-8 walker, text clipping and word wrapping. The clipping test needs a
 * real font face and skips when none opens; the walker and wrap tests run without one, where
 * character widths are fixed.
 */
#include <gtest/gtest.h>

#include "ui/UiCanvas.h"

namespace {

TEST(Utf8Walk, BrokenAndTruncatedSequencesNeverReadPastTheText) {
    const struct {
        std::string text;
        std::vector<char32_t> codes;
    } cases[] = {
        {"a\xE3\x81\x82", {U'a', U'あ'}},
        {"\xF0\x9F\x98\x80", {U'\U0001F600'}},
        {"\xE3\x81", {U'\uFFFD', U'\uFFFD'}},  // cut short at the end
        {"\xE3" "a", {U'\uFFFD', U'a'}},         // a lead byte without its tail
        {"\x80z", {U'\uFFFD', U'z'}},            // a stray continuation byte
    };
    for (const auto& c : cases) {
        std::vector<char32_t> codes;
        // NextUtf8CodePoint advances pos itself; each bad byte is expected to give one U+FFFD,
        // which is why the truncated two-byte case yields two replacement marks.
        for (size_t pos = 0; pos < c.text.size();) codes.push_back(NextUtf8CodePoint(c.text, pos));
        EXPECT_EQ(codes, c.codes);
    }
}

TEST(UiCanvas, TextInksInsideItsClipOnly) {
    cUiCanvas canvas;
    if (!canvas.OpenFace("IPAGothic")) GTEST_SKIP() << "no Japanese face installed";
    const auto inkIn = [&](const sUiRect& r) {
        int ink = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) ink += canvas.Get(x, y) == 0xFFFFFFFFu;
        return ink;
    };
    const int width = canvas.TextWidth("ゲーム開始");
    EXPECT_GE(width, 5 * 12);
    EXPECT_EQ(canvas.DrawText(100, 100, "ゲーム開始", 0xFFFFFFFF), width);
    // More than 20 white pixels in the text's box shows that glyphs were actually inked.
    EXPECT_GT(inkIn({100, 100, width, cUiCanvas::kTextHeight + 2}), 20);

    canvas.Clear();
    const sUiRect clip{300, 300, 20, 8};
    // Drawn from 5 pixels up and left of the 20 x 8 clip, so the text crosses the clip's top and
    // left edges.
    canvas.DrawText(295, 295, "ゲーム開始", 0xFFFFFFFF, clip);
    EXPECT_GT(inkIn(clip), 0);
    EXPECT_EQ(inkIn({280, 280, 80, 40}), inkIn(clip)) << "nothing beyond the clip";
    // Text running off the canvas is cut, not written out of bounds.
    canvas.DrawText(630, 470, "ゲーム開始", 0xFFFFFFFF);
    canvas.DrawText(-30, -5, "ゲーム開始", 0xFFFFFFFF);
}


TEST(UiCanvas, WrapTextBreaksAtSpacesElseBetweenCharacters) {
    const cUiCanvas canvas;  // no face: 8 pixels a half-width, 16 a full-width character
    const struct {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"abc def ghi", 56, {"abc def", "ghi"}},
        {"abc def ghi", 40, {"abc", "def", "ghi"}},
        {"abcdefgh", 24, {"abc", "def", "gh"}},
        {"あいうえお", 48, {"あいう", "えお"}},
        {"line1\r\nline2", 200, {"line1", "line2"}},
        {"a\n\nb", 200, {"a", "", "b"}},
        {"wide", 2, {"w", "i", "d", "e"}},  // narrower than a character: one a line
        {"", 100, {""}},
    };
    // With no face a half-width character is 8 pixels: at width 56 seven fit, so "abc def" fills a
    // line and "ghi" wraps; at 40 only five fit, so each word stands alone; at 24 an unbroken word
    // splits every three characters.
    for (const auto& c : cases) EXPECT_EQ(canvas.WrapText(c.text, c.width), c.lines) << c.text << " / " << c.width;
}

}  // namespace
