// The demo's larger pictures: the word banners and digits, window panels,
// the title screen, the world-map chips and events, and the two stage
// backgrounds. Layouts are listed in DemoSheets.h.
#include <cmath>
#include <numbers>

#include "DemoSheets.h"

namespace {

// Size of one screen; the window, title, sky and cloud pictures fill it whole.
constexpr int kScreenW = 640, kScreenH = 480;

// Text centred in a w x 32 cell at (x, y), with a two-dot dark outline that
// stays inside the cell.
void Banner(cCanvas& sheet, int x, int y, int w, const char* text, int scale, int advance, const uint8_t (&rows)[7]) {
    // The glyphs are 7 rows tall, one colour of rows per row. At scale 4 the text covers 28 rows,
    // so it starts (32 - 28) / 2 = 2 dots down; at scale 3 it starts (32 - 21) / 2 = 5 dots down.
    sheet.Text(x + (w - TextWidth(text, scale, advance)) / 2, y + (32 - 7 * scale) / 2, text, scale, advance, rows);
    for (int pass = 0; pass < 2; ++pass) sheet.Outline(x, y, w, 32, Cube(0, 0, 0));
}

// Rolling hills whose top is base - amplitude * sin(...) with a whole number
// of waves across the width, so that a picture that wraps shows no seam.
void Hills(cCanvas& picture, int base, int amplitude, int waves, double phase, uint8_t colour) {
    for (int x = 0; x < picture.Width(); ++x) {
        // The product is a double from its first factor, so there is no integer division. At x =
        // width the angle is phase + 2π × waves, the same as at x = 0, which makes the edges meet.
        const double angle = 2 * std::numbers::pi * waves * x / picture.Width() + phase;
        const int top = base - int(std::lround(amplitude * std::sin(angle)));
        // Each column is filled from the hill top to the bottom edge. With base 340 and amplitude
        // 30, the tops range from 310 to 370.
        picture.Fill(x, top, 1, picture.Height() - top, colour);
    }
}

void Cloud(cCanvas& picture, double cx, double cy, double size) {
    struct sPuff {
        double dx, dy, rx, ry;
    };
    static const sPuff puffs[] = {{0, 0, 30, 16}, {-24, 6, 20, 12}, {26, 5, 22, 12}, {-8, -8, 16, 12}};
    // The shadow pass is drawn first, 4 × size dots lower. The white pass then covers all of it
    // except a rim along the bottom.
    for (const sPuff& p : puffs)
        picture.Disc(cx + p.dx * size, cy + (p.dy + 4) * size, p.rx * size, p.ry * size, Cube(4, 4, 5));
    for (const sPuff& p : puffs)
        picture.Disc(cx + p.dx * size, cy + p.dy * size, p.rx * size, p.ry * size, Cube(5, 5, 5));
}

// ---- World-map chips ----------------------------------------------------------

void Meadow(cCanvas& chip) {
    chip.Fill(0, 0, 32, 32, Cube(1, 4, 1));
    for (int i = 0; i < 6; ++i) {
        // The mod values keep x ≤ 27 and y ≤ 25, so the three dots at x..x+2 and y..y+1 stay
        // inside the 32-dot chip. For example, i = 1 gives (14, 12).
        const int x = (i * 11 + 3) % 28, y = (i * 7 + 5) % 26;
        chip.Set(x, y + 1, Cube(0, 3, 0));
        chip.Set(x + 1, y, Cube(0, 3, 0));
        chip.Set(x + 2, y + 1, Cube(0, 3, 0));
    }
}

void Water(cCanvas& chip) {
    chip.Fill(0, 0, 32, 32, Cube(1, 2, 5));
    // The ripples start at x ≤ 23 and are 6 dots wide, on rows 4, 11, 18 and 25.
    for (int i = 0; i < 4; ++i) chip.Fill((i * 13 + 2) % 24, 4 + i * 7, 6, 1, Cube(3, 4, 5));
}

// Chips 0 to 6 each have a case; any other number, including chip 7, draws the castle.
cCanvas WorldChip(int chip) {
    cCanvas c(32, 32);
    switch (chip) {
        case 0: Meadow(c); break;
        case 1:
            c.Fill(0, 0, 32, 32, Cube(5, 4, 2));
            // Five 2 × 2 specks at positions below 29, so they never cross the chip's edge.
            for (int i = 0; i < 5; ++i) c.Fill((i * 9 + 4) % 29, (i * 13 + 3) % 29, 2, 2, Cube(4, 3, 1));
            break;
        case 2: Water(c); break;
        case 3:
            Meadow(c);
            // A trunk under two stacked discs, the darker, wider disc drawn first.
            c.Fill(14, 20, 4, 9, Cube(3, 2, 1));
            c.Disc(16, 13, 10, 9, Cube(0, 2, 0));
            c.Disc(15, 12, 8, 7, Cube(0, 3, 0));
            break;
        case 4:
            Meadow(c);
            for (int y = 4; y < 29; ++y) {
                // The half width grows from 1 at y = 4 to 15 at y = 28; for example, y = 10 gives
                // 6 × 14 / 24 + 1 = 4. Rows above 10 take the white colour.
                const int half = (y - 4) * 14 / 24 + 1;
                c.Fill(16 - half, y, 2 * half, 1, y < 10 ? Cube(5, 5, 5) : Cube(3, 2, 1));
            }
            break;
        case 5:
            Water(c);
            c.Fill(0, 8, 32, 16, Cube(4, 2, 1));
            // Dark vertical lines every 6 dots across the band at x 0, 6, ..., 30.
            for (int x = 0; x < 32; x += 6) c.Fill(x, 8, 1, 16, Cube(2, 1, 0));
            break;
        case 6:
            Meadow(c);
            for (int i = 0; i < 5; ++i) {
                const int x = (i * 13 + 5) % 27 + 2, y = (i * 9 + 6) % 25 + 3;
                // Each spot is a plus of a 3-dot bar and a 3-dot post with a white centre; odd and
                // even i alternate colours.
                c.Fill(x - 1, y, 3, 1, i % 2 ? Cube(5, 3, 4) : Cube(5, 5, 1));
                c.Fill(x, y - 1, 1, 3, i % 2 ? Cube(5, 3, 4) : Cube(5, 5, 1));
                c.Set(x, y, Cube(5, 5, 5));
            }
            break;
        default:  // a castle
            Meadow(c);
            c.Fill(4, 10, 24, 19, Cube(3, 3, 3));
            // Four blocks on top of the wall at x 4, 10, 16 and 22.
            for (int x = 4; x < 28; x += 6) c.Fill(x, 6, 4, 4, Cube(3, 3, 3));
            c.Fill(13, 18, 6, 11, Cube(1, 1, 1));
            c.Frame(4, 10, 24, 19, Cube(1, 1, 1));
            break;
    }
    return c;
}
// The sheet has 5 × 2 cells, so chips 0..7 fill the first row and three cells of the second.
constexpr int kWorldChips = 8;

}  // namespace

cCanvas DemoWordSheet() {
    // Banners take rows 0, 32, 64 and 96; the two digit rows at 128 and 160 are 10 × 32 = 320 dots
    // wide.
    cCanvas sheet(320, 192);
    const uint8_t warm[7] = {Cube(5, 5, 3), Cube(5, 5, 1), Cube(5, 5, 1), Cube(5, 4, 0),
                             Cube(5, 4, 0), Cube(5, 3, 0), Cube(5, 3, 0)};
    const uint8_t cool[7] = {Cube(5, 5, 5), Cube(5, 5, 5), Cube(5, 5, 5), Cube(4, 5, 5),
                             Cube(4, 4, 5), Cube(3, 4, 5), Cube(3, 4, 5)};
    const uint8_t red[7] = {Cube(5, 3, 3), Cube(5, 2, 2), Cube(5, 1, 1), Cube(5, 1, 0),
                            Cube(4, 0, 0), Cube(4, 0, 0), Cube(3, 0, 0)};
    Banner(sheet, 0, 0, 128, "STAGE", 4, 24, warm);
    Banner(sheet, 160, 0, 80, "START", 3, 15, warm);
    Banner(sheet, 0, 32, 128, "REPLAY", 3, 20, cool);
    Banner(sheet, 0, 64, 128, "CLEAR", 4, 24, warm);
    Banner(sheet, 0, 96, 144, "GAME OVER", 3, 15, red);
    for (int digit = 0; digit < 10; ++digit) {
        const char text[2] = {char('0' + digit), 0};
        // With a single character the advance does not matter, so 0 is passed.
        Banner(sheet, 32 * digit, 128, 32, text, 4, 0, warm);
        Banner(sheet, 32 * digit, 160, 32, text, 4, 0, cool);
    }
    return sheet;
}

cCanvas DemoWindowPicture() {
    cCanvas picture(kScreenW, kScreenH);
    picture.Gradient(0, 0, kScreenW, kScreenH, Cube(0, 0, 3), Cube(0, 0, 1));
    return picture;
}

cCanvas DemoStatusWindowPicture() {
    cCanvas picture(kScreenW, 20);
    // The gradient covers rows 0..18; row 19 is a one-dot line along the bottom.
    picture.Gradient(0, 0, kScreenW, 19, Cube(0, 0, 2), Cube(0, 0, 1));
    picture.Fill(0, 19, kScreenW, 1, Cube(1, 2, 4));
    return picture;
}

cCanvas DemoTitlePicture() {
    cCanvas picture(kScreenW, kScreenH);
    picture.Gradient(0, 0, kScreenW, 416, Cube(1, 2, 5), Cube(3, 4, 5));
    picture.Disc(560, 220, 36, 36, Cube(5, 5, 2));
    Hills(picture, 340, 30, 2, 0.6, Cube(1, 3, 2));
    Hills(picture, 380, 18, 3, 2.1, Cube(1, 4, 1));
    const cCanvas grass = DemoBlock(2), dirt = DemoBlock(4);
    // 640 / 32 = 20 columns of grass at y 416 with dirt below at 448, reaching the bottom at 480.
    for (int x = 0; x < kScreenW; x += 32) {
        picture.Paste(x, 416, grass);
        picture.Paste(x, 448, dirt);
    }
    const char* title = "ACTION DEMO";
    const int scale = 6, advance = 36, left = (kScreenW - TextWidth(title, scale, advance)) / 2, top = 80;
    const uint8_t rows[7] = {Cube(5, 5, 3), Cube(5, 5, 1), Cube(5, 5, 1), Cube(5, 4, 0),
                             Cube(5, 4, 0), Cube(5, 3, 0), Cube(5, 2, 0)};
    // The dark copy is drawn first, 5 dots down and right, so the coloured text covers all of it
    // except its lower right.
    picture.Text(left + 5, top + 5, title, scale, advance, Cube(0, 0, 1));
    picture.Text(left, top, title, scale, advance, rows);
    // The box starts 2 dots above and left of the text. It is 10 dots wider and taller than the
    // text so that it also encloses the 5-dot shadow.
    picture.Outline(left - 2, top - 2, kScreenW - 2 * left + 10, 7 * scale + 10, Cube(0, 0, 0));
    return picture;
}

cCanvas DemoWorldMapChipSheet() {
    cCanvas sheet(160, 64);
    // Chip c goes to column c % 5, row c / 5; chip 6 lands at (32, 32).
    for (int chip = 0; chip < kWorldChips; ++chip) sheet.Paste(32 * (chip % 5), 32 * (chip / 5), WorldChip(chip));
    return sheet;
}

cCanvas DemoWorldEventSheet() {
    cCanvas sheet(64, 64);
    // Row 0: a stage point, red while open, blue once cleared.
    for (int cleared = 0; cleared < 2; ++cleared) {
        // The column is the cleared state: open points are centred at x 16, cleared ones at x 48.
        const double cx = 32 * cleared + 16;
        sheet.Disc(cx, 16, 11, 11, cleared ? Cube(1, 2, 5) : Cube(5, 1, 0));
        sheet.Disc(cx, 16, 7, 7, Cube(5, 5, 5));
        sheet.Disc(cx, 16, 4, 4, cleared ? Cube(5, 5, 1) : Cube(5, 1, 0));
    }
    // Row 1: a gate, shut while open, standing open once cleared.
    for (int cleared = 0; cleared < 2; ++cleared) {
        // The same column rule as row 0; the gate's cells start at y 32.
        const int x = 32 * cleared;
        sheet.Fill(x + 4, 38, 24, 24, Cube(3, 3, 3));
        sheet.Fill(x + 10, 44, 12, 18, cleared ? Cube(0, 0, 0) : Cube(3, 2, 1));
        sheet.Frame(x + 4, 38, 24, 24, Cube(1, 1, 1));
    }
    // Draws the dark outline around the whole 64 × 64 sheet.
    sheet.Outline(0, 0, 64, 64, Cube(0, 0, 0));
    return sheet;
}

cCanvas DemoSkyPicture() {
    cCanvas picture(kScreenW, kScreenH);
    picture.Gradient(0, 0, kScreenW, kScreenH, Cube(1, 3, 5), Cube(4, 5, 5));
    // Three bands drawn back to front, each lower and later one covering the one before. Each has
    // a whole number of waves (2, 3, 5), so the picture wraps without a seam.
    Hills(picture, 330, 50, 2, 0.3, Cube(2, 3, 4));
    Hills(picture, 400, 24, 3, 1.7, Cube(1, 3, 2));
    Hills(picture, 440, 12, 5, 0.5, Cube(1, 4, 1));
    return picture;
}

cCanvas DemoCloudPicture() {
    cCanvas picture(kScreenW, kScreenH);
    struct sPlace {
        double x, y, size;
    };
    // Every puff of every cloud stays inside the picture. For example, the cloud at x 80, size
    // 0.9, reaches left only to 80 - (24 + 20) × 0.9 ≈ 40. This matters because the layer scrolls
    // in X.
    static const sPlace clouds[] = {{100, 60, 1.2},  {330, 130, 1.0}, {540, 50, 0.9},
                                    {220, 250, 0.8}, {480, 300, 1.1}, {80, 380, 0.9}};
    for (const sPlace& c : clouds) Cloud(picture, c.x, c.y, c.size);
    return picture;
}

cCanvas DemoSparkleStrip() {
    cCanvas strip(128, 32);
    const uint8_t colours[] = {Cube(5, 5, 4), Cube(5, 5, 2), Cube(5, 4, 1), Cube(4, 3, 1)};
    for (int frame = 0; frame < 4; ++frame) {
        // Centres at 15.5 place the disc evenly over the 32 pixels of each frame.
        const double cx = 32 * frame + 15.5, cy = 15.5;
        const double arm = 4 + 4 * frame;  // the rays grow frame by frame
        strip.Disc(cx, cy, 2 + frame, 2 + frame, colours[frame]);
        // The 2-dot-thick rays span 2 × arm + 1 dots. In frame 0 (arm 4) both rays cover 11..19,
        // crossing at 15..16; the colours darken frame by frame.
        strip.Fill(int(cx - arm), 15, int(2 * arm) + 1, 2, colours[frame]);
        strip.Fill(15 + 32 * frame, int(cy - arm), 2, int(2 * arm) + 1, colours[frame]);
    }
    return strip;
}

cCanvas DemoBoardPicture() {
    cCanvas board(224, 64);
    board.Fill(0, 0, 224, 64, Cube(3, 2, 1));
    // Dark plank lines on rows 12, 28, 44 and 60.
    for (int y = 12; y < 64; y += 16) board.Fill(2, y, 220, 1, Cube(2, 1, 0));
    board.Frame(0, 0, 224, 64, Cube(1, 1, 0));
    // Scale 3 makes the text 21 rows tall, from row 22 down to row 42.
    board.Text(42, 22, "WELCOME", 3, 20, Cube(5, 5, 4));
    return board;
}
