/*
 * Renders one small dialog into a canvas that has no background frame and no font face, maps each
 * pixel of a region to a letter by its theme colour, and compares the letter grid with a stored
 * picture. cDialogRun::Frame with empty input draws once, and Rows reads the canvas back through
 * Get. Any colour outside the listed ones becomes '?', so a change in the theme values or in the
 * drawing code shows up as a changed row at the pixel where it happens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Dialog.h"
#include "ui/DialogRun.h"

namespace {

// The theme colours as letters; the canvas opens no face, so no glyph ink
// enters the comparison ('.' is the dimmed black background and the tick's black).
char ThemeLetter(uint32_t argb) {
    // Duplicate case labels do not compile, so the theme constants listed here and opaque black
    // must all hold distinct values.
    switch (argb) {
    case 0xFF000000: return '.';
    case ui_theme::kPanel: return 'P';
    case ui_theme::kPanelLight: return 'W';
    case ui_theme::kPanelShadow: return 'S';
    case ui_theme::kFrameDark: return 'D';
    case ui_theme::kTitle: return 'T';
    case ui_theme::kFocus: return 'f';
    default: return '?';
    }
}

// Reads top to bottom and left to right, so rows[i][j] is the pixel at (area.x + j, area.y + i).
std::vector<std::string> Rows(const cUiCanvas& canvas, const sUiRect& area) {
    std::vector<std::string> rows;
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::string row;
        for (int x = area.x; x < area.x + area.w; ++x) row += ThemeLetter(canvas.Get(x, y));
        rows.push_back(row);
    }
    return rows;
}

TEST(DialogGolden, PanelTitleAndFocusedCheckedBox) {
    cUiCanvas canvas;
    canvas.SetBackground(nullptr);
    // The panel sits at (1, 1) and is 24 wide and 40 high; the compared area of 26 x 42 leaves a
    // one-pixel dimmed border on every side, which is the '.' in the first and last rows and
    // columns.
    cUiDialog dialog("", {1, 1, 24, 40});
    // The check box sits at panel-relative (3, 22), is 20 x 16 and starts checked; the expected
    // picture has it focused, and the 'f' dots form its focus mark.
    dialog.Add<cUiCheckBox>(1, sUiRect{3, 22, 20, 16}, "", true);
    cDialogRun run(dialog, canvas);
    run.Frame({});
    // The raised panel, the title bar (no title text: no face), the sunken
    // box with its tick and the dotted focus mark where the caption starts.
    const std::vector<std::string> expected = {
        "..........................",
        ".WWWWWWWWWWWWWWWWWWWWWWWD.",
        ".WPPPPPPPPPPPPPPPPPPPPPPD.",
        ".WPTTTTTTTTTTTTTTTTTTTTPD.",
        ".WPTTTTTTTTTTTTTTTTTTTTPD.",
        ".WPTTTTTTTTTTTTTTTTTTTTPD.",
        ".WPTTTTTTTTTTTTTTTTTTTTPD.",
        ".WPTTTTTTTTTTTTTTTTTTTTPD.",
        ".WPTTTTTTTTTTTTTTTTTTTTPD.",
        ".WPTTTTTTTTTTTTTTTTTTTTPD.",
        ".WPTTTTTTTTTTTTTTTTTTTTPD.",
        ".WPTTTTTTTTTTTTTTTTTTTTPD.",
        ".WPTTTTTTTTTTTTTTTTTTTTPD.",
        ".WPTTTTTTTTTTTTTTTTTTTTPD.",
        ".WPTTTTTTTTTTTTTTTTTTTTPD.",
        ".WPTTTTTTTTTTTTTTTTTTTTPD.",
        ".WPTTTTTTTTTTTTTTTTTTTTPD.",
        ".WPTTTTTTTTTTTTTTTTTTTTPD.",
        ".WPTTTTTTTTTTTTTTTTTTTTPD.",
        ".WPTTTTTTTTTTTTTTTTTTTTPD.",
        ".WPPPPPPPPPPPPPPPPPPPPPPD.",
        ".WPPPPPPPPPPPPPPPPPPPPPPD.",
        ".WPPPPPPPPPPPPPPPPPPffPPD.",
        ".WPPPPPPPPPPPPPPPPPPPPPPD.",
        ".WPPSSSSSSSSSSSSWPPPffPPD.",
        ".WPPSWWWWWWWW.WWWPPPPPPPD.",
        ".WPPSWWWWWWW..WWWPPPffPPD.",
        ".WPPSWW.WWW...WWWPPPPPPPD.",
        ".WPPSWW..W...WWWWPPPffPPD.",
        ".WPPSWW.....WWWWWPPPPPPPD.",
        ".WPPSWWW...WWWWWWPPPffPPD.",
        ".WPPSWWWW.WWWWWWWPPPPPPPD.",
        ".WPPSWWWWWWWWWWWWPPPffPPD.",
        ".WPPSWWWWWWWWWWWWPPPPPPPD.",
        ".WPPSWWWWWWWWWWWWPPPffPPD.",
        ".WPPSWWWWWWWWWWWWPPPPPPPD.",
        ".WPPWWWWWWWWWWWWWPPPffPPD.",
        ".WPPPPPPPPPPPPPPPPPPPPPPD.",
        ".WPPPPPPPPPPPPPPPPPPffPPD.",
        ".WPPPPPPPPPPPPPPPPPPfPPPD.",
        ".DDDDDDDDDDDDDDDDDDDDDDDD.",
        "..........................",
    };
    EXPECT_EQ(Rows(canvas, {0, 0, 26, 42}), expected);
}

}  // namespace
