// Golden pictures of the status display in every back end: the status bar
// with the default items and with a label in place of an icon, and the
// small gauge over a character while its change shows and after. Glyph
// shapes depend on the installed face, so the text is drawn in a colour of
// its own ('W'), left out of the bar's goldens and checked by where its ink
// lands.
#include <gtest/gtest.h>

#include <string_view>

#include "../gfx/GfxFixture.h"
#include "StageFixture.h"
#include "data/SystemData.h"
#include "gfx/Palette.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SystemFonts.h"
#include "gfx/SystemSurfaces.h"
#include "stage/Damage.h"
#include "stage/StatusDisplay.h"

namespace {

using Rows = std::vector<std::string>;

constexpr int kEntryStatusWindow = 46;
constexpr int kEntryAccessory = 49;
constexpr char kInk = 'W';

// "52B 16R" -> 52 'B' then 16 'R'; spaces only separate.
std::string Expand(std::string_view runs) {
    std::string row;
    int count = 0;
    for (char c : runs) {
        if (c == ' ') continue;
        if (c >= '0' && c <= '9') {
            count = count * 10 + (c - '0');
        } else {
            row.append(size_t(count), c);
            count = 0;
        }
    }
    return row;
}

// Rows first..last of a picture alike, as runs.
struct sBand {
    int nFirst, nLast;
    const char* szRuns;
};
Rows Golden(const std::vector<sBand>& bands, int width) {
    Rows rows;
    for (const sBand& band : bands)
        for (int y = band.nFirst; y <= band.nLast; ++y) {
            rows.push_back(Expand(band.szRuns));
            EXPECT_EQ(int(rows.back().size()), width) << "row " << y;
        }
    return rows;
}

// Where a text is drawn: its cells, pitch x height, one per character.
struct sText {
    int x, y, nChars, nPitch, nHeight;
};

// The screen equals the golden wherever no ink is; ink lies only in the
// texts' cells, and every cell has some.
void ExpectGoldenAndInk(const Rows& screen, const Rows& golden, const std::vector<sText>& texts) {
    auto inText = [&](int x, int y) {
        for (const sText& t : texts)
            if (x >= t.x && x < t.x + t.nChars * t.nPitch && y >= t.y && y < t.y + t.nHeight) return true;
        return false;
    };
    int wrong = 0;
    for (size_t y = 0; y < golden.size(); ++y)
        for (size_t x = 0; x < golden[y].size(); ++x) {
            const char seen = screen[y][x];
            const bool ok = seen == kInk ? inText(int(x), int(y)) : seen == golden[y][x];
            if (!ok && ++wrong <= 5)
                ADD_FAILURE() << "(" << x << ", " << y << ") shows " << seen << ", golden " << golden[y][x];
        }
    EXPECT_EQ(wrong, 0);
    for (const sText& t : texts)
        for (int cell = 0; cell < t.nChars; ++cell) {
            int ink = 0;
            for (int y = t.y; y < t.y + t.nHeight; ++y)
                for (int x = t.x + cell * t.nPitch; x < t.x + (cell + 1) * t.nPitch; ++x)
                    ink += screen[size_t(y)][size_t(x)] == kInk;
            EXPECT_GT(ink, 0) << "no ink in cell " << cell << " of the text at (" << t.x << ", " << t.y << ")";
        }
}

void SheetFromRows(int entry, const Rows& rows) {
    DDSURFACEDATA& sd = SystemSurface(entry);
    ASSERT_TRUE(DDCreateSurface(&sd, int(rows[0].size()), int(rows.size()), 1, DDMEMORYTYPE_SYSTEM,
                                DTMEMORYTYPE_SYSTEM));
    FillFromRows(sd, rows);
}

// Paints rows [y, y + h) of columns [x, x + w) with a letter.
void Paint(Rows& rows, int x, int y, int w, int h, char letter) {
    for (int row = y; row < y + h; ++row) rows[size_t(row)].replace(size_t(x), size_t(w), size_t(w), letter);
}

class StatusDrawGolden : public ::testing::TestWithParam<sGfxConfig> {
protected:
    void SetUp() override { ASSERT_TRUE(gfx.Ok()); }
    void TearDown() override {
        ReleaseSystemFonts();
        for (int entry : {kEntryStatusWindow, kEntryAccessory}) DDReleaseSurface(&SystemSurface(entry));
        SetSystemData(cSystemData());
    }
    cGfxScope gfx{GetParam(), SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount};
};

// The bar's pictures: the window all 'B' over a '.' bottom row; icon e at
// (16 e, 32) transparent in its top four rows, then R, G, Y, '.', K; the
// gauges 50 wide at x 0 (HP) and 64 (SP): background K, fill G (SP: Y) and
// low fill R (SP: '.'), both fills transparent in their top two rows.
void MakeBarPictures() {
    Rows window(20, std::string(640, 'B'));
    window[19] = std::string(640, '.');
    SheetFromRows(kEntryStatusWindow, window);
    Rows sheet(176, std::string(128, 'M'));
    const char icons[] = "RGY.K";
    for (int e = 0; e < 5; ++e) Paint(sheet, 16 * e, 36, 16, 12, icons[e]);
    for (int sx : {0, 64}) {
        Paint(sheet, sx, 128, 50, 16, 'K');
        Paint(sheet, sx, 146, 50, 14, sx == 0 ? 'G' : 'Y');
        Paint(sheet, sx, 162, 50, 14, sx == 0 ? 'R' : '.');
    }
    SheetFromRows(kEntryAccessory, sheet);
}

// The bar's numbers in font 1 (pitch 16) and the gauges' in font 0 (pitch
// 10), both in the ink colour.
void MakeInkFonts() {
    for (int n : {0, 1}) {
        FONTSETTING setting = SystemFontSetting(n);
        setting.dwColor = PalNumOf(kInk);
        setting.lpSymbol = nullptr;
        setting.nFastFont = 0;
        ASSERT_TRUE(SystemFont(n).CreateFont(setting));
    }
}

// Total 120, score 7; the hero's HP 6 of 10 and SP 8 of 40, which is low
// by an SP threshold of 25 %.
TEST_P(StatusDrawGolden, StatusBar) {
    MakeBarPictures();
    MakeInkFonts();
    cSystemData system = SystemData();
    system.m_aStatusItem[3].m_nOption4 = 25;
    system.m_aStatusItem[3].m_nOption5 = 1;
    cTestStage t(MakeStage(20, 15, 2, 12));
    ASSERT_TRUE(t.SetUp());
    t.progress.m_nTotal = 120;
    t.progress.m_nScore = 7;
    cChara& hero = *t.world.m_pHero;
    hero.m_nHP = 6;
    hero.m_nMaxHP = 10;
    hero.m_nSP = 8;
    hero.m_nMaxSP = 40;

    struct sCase {
        const char* szName;
        void (*change)(cSystemData&);
        int nLives;
        std::vector<sBand> golden;
        std::vector<sText> texts;
    };
    const sCase cases[] = {
        // Items at x 52, 184, 300, 418 and 536; the gauges after the icons.
        {"default items", [](cSystemData&) {}, kInfiniteLives,
         {{0, 2, "640B"},
          {3, 4, "316B 50K 68B 50K 156B"},
          {5, 6, "316B 30G 20K 68B 10. 40K 156B"},
          {7, 18, "52B 16R 116B 16G 100B 16Y 30G 20K 52B 26. 40K 52B 16K 88B"},
          {19, 19, "640."}},
         {{68, 3, 3, 16, 16}, {200, 3, 1, 16, 16}, {316, 6, 1, 10, 10}, {434, 6, 1, 10, 10}, {552, 3, 1, 16, 16}}},
        // Entry 1 hidden, entry 0 "SCORE" and its value without an icon:
        // the others move to x 268, 396 and 524.
        {"a label",
         [](cSystemData& s) {
             s.m_aStatusItem[1].m_bShow = 0;
             s.m_aStatusItem[0].m_nOption1 = 0;
             s.m_aStatusItem[0].m_szLabel = "SCORE";
         },
         3,
         {{0, 2, "640B"},
          {3, 4, "284B 50K 78B 50K 178B"},
          {5, 6, "284B 30G 20K 78B 10. 40K 178B"},
          {7, 18, "268B 16Y 30G 20K 62B 26. 40K 62B 16K 100B"},
          {19, 19, "640."}},
         {{62, 3, 8, 16, 16}, {284, 6, 1, 10, 10}, {412, 6, 1, 10, 10}, {540, 3, 1, 16, 16}}},
        // Nothing at all with every item hidden.
        {"all hidden",
         [](cSystemData& s) {
             for (cStatusItem& item : s.m_aStatusItem) item.m_bShow = 0;
         },
         3, {{0, 19, "640K"}}, {}},
    };
    DDSURFACEDATA* back = DDBackBufferSurface();
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.szName);
        cSystemData changed = system;
        c.change(changed);
        SetSystemData(changed);
        t.progress.m_nLivesLeft = c.nLives;
        DDClearPal(back, PalNumOf('K'));
        DrawStatusBar(back, t.world);
        ExpectGoldenAndInk(ScreenRows(640, 20), Golden(c.golden, 640), c.texts);
    }
    // Nothing either with the stage's bar off.
    SetSystemData(system);
    t.world.m_bStatusBar = false;
    DrawStatusBar(back, t.world);
    EXPECT_EQ(ScreenRows(640, 20), Rows(20, std::string(640, 'K')));
}

// The gauge rows of a sheet: from 208 in steps of 2 (background K, fill G,
// low fill R, lost Y, gained W) and from 128 in steps of 16 (background
// '.', fill Y, low fill R, lost K, gained G), 2 dots high each; a sheet
// more than 208 dots tall draws from the small rows.
void MakeGaugeSheet(int height) {
    Rows sheet(size_t(height), std::string(128, 'M'));
    const char small[] = "KGRYW", large[] = ".YRKG";
    for (int sx : {0, 64})
        for (int row = 0; row < 5; ++row) {
            Paint(sheet, sx, 128 + 16 * row, 50, 2, large[row]);
            if (208 + 2 * row < height) Paint(sheet, sx, 208 + 2 * row, 50, 2, small[row]);
        }
    SheetFromRows(kEntryAccessory, sheet);
}

// A character's picture at (20, 10), 32 wide: the HP gauge at (11, 7). HP
// 100 -> 70 is a 35-dot bar with 15 dots lost after it on drawn frames 1 to
// 61, then the bar alone; 50 -> 80 a 40-dot bar whose last 15 dots show
// the gain.
TEST_P(StatusDrawGolden, CharacterGauge) {
    struct sCase {
        int nSheetHeight, nFrom, nTo, nDrawnFrames;
        const char* szRow;
    };
    const sCase cases[] = {
        {218, 100, 70, 1, "11B 35G 15Y 3B"},   {218, 100, 70, 62, "11B 35G 15K 3B"},
        {208, 100, 70, 1, "11B 35Y 15K 3B"},   {208, 100, 70, 62, "11B 35Y 15. 3B"},
        {218, 50, 80, 1, "11B 25G 15W 10K 3B"}, {208, 50, 80, 61, "11B 25Y 15G 10. 3B"},
    };
    DDSURFACEDATA* back = DDBackBufferSurface();
    for (const sCase& c : cases) {
        MakeGaugeSheet(c.nSheetHeight);
        cChara chara;
        chara.m_nMaxHP = 100;
        chara.m_nHP = c.nFrom;
        ChangeHP(chara, c.nTo - c.nFrom, false, true);
        for (int drawn = 0; drawn < c.nDrawnFrames; ++drawn) StepGauge(chara.m_HpGauge);
        DDClearPal(back, PalNumOf('B'));
        DrawGauges(back, chara, 20, 10, 32);
        const Rows screen = ScreenRows(64, 10);
        const std::string blank(64, 'B');
        EXPECT_EQ(screen, (Rows{blank, blank, blank, blank, blank, blank, blank, Expand(c.szRow), Expand(c.szRow),
                                blank}))
            << c.nSheetHeight << " tall, HP " << c.nFrom << " -> " << c.nTo << ", drawn frame " << c.nDrawnFrames;
        DDReleaseSurface(&SystemSurface(kEntryAccessory));
    }
}

INSTANTIATE_TEST_SUITE_P(AllBackEnds, StatusDrawGolden, ::testing::ValuesIn(AllGfxConfigs()), GfxConfigName);

}  // namespace
