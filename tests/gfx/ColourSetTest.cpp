// The 8-bit colour sets: how each moves the palette's colour groups, and
// applying one (its mixing table, the palette read again, nothing changed
// when its table is missing or short, nothing at all outside 8-bit plain
// surfaces).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/FakeAppServices.h"
#include "../support/TempFolder.h"
#include "GfxFixture.h"
#include "gfx/BltAlpha.h"
#include "gfx/ColourSet.h"

namespace {

// Entry i holds (i, 255 - i, 7) so that every entry says where it came from.
cPaletteEntries Numbered() {
    cPaletteEntries palette{};
    for (int i = 0; i < 256; ++i) palette[size_t(i)] = {uint8_t(i), uint8_t(255 - i), 7, 0};
    return palette;
}

TEST(ColourSet, SetsTurnOrRepaintTheTwelveGroups) {
    struct {
        int n, entry, from;
    } cases[] = {{0, 16, 16},   {1, 16, 32},   {1, 207, 31},  {11, 16, 192}, {12, 200, 24},
                 {23, 16, 192}, {23, 207, 207}, {5, 15, 15},  {5, 208, 208}, {5, 255, 255}};
    for (const auto& c : cases) {
        cPaletteEntries palette = Numbered();
        ShiftColourGroups(palette, c.n);
        EXPECT_EQ(palette[size_t(c.entry)].peRed, c.from) << "set " << c.n << " entry " << c.entry;
    }
    EXPECT_EQ(ColourSetFile(7), "bmp\\hbt\\hbt07.dat");
    EXPECT_EQ(ColourSetFile(23), "bmp\\hbt\\hbt23.dat");
}

void WriteTable(const std::string& path, size_t size, uint8_t fill) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << std::string(size, char(fill));
}

// The palette image: 16 x 24, 8 bits, its colour table the numbered palette.
void WritePaletteImage() {
    cBmpImage image = LetterImage(std::vector<std::string>(24, std::string(16, 'M')));
    image.colorTable.clear();
    for (const PALETTEENTRY& e : Numbered()) image.colorTable.push_back(0xFF000000u | e.peRed << 16 | e.peGreen << 8 | e.peBlue);
    WriteBmp("bmp/plt/Palette.bmp", image, 8);
}

TEST(ColourSet, ApplyingASetAtDepthEightChangesTableAndPaletteTogether) {
    cTempFolder folder;
    cFakeAppServices app;
    WritePaletteImage();
    WriteTable("bmp/hbt/hbt01.dat", 65536 + 10, 9);
    WriteTable("bmp/hbt/hbt02.dat", 65535, 4);
    cGfxScope gfx({"DirectDraw8", false, 8, false});
    ASSERT_TRUE(gfx.Ok());
    DDSetMixingTable({});

    EXPECT_TRUE(ApplyColourSet(1));
    ASSERT_EQ(DDMixingTable().size(), 65536u);
    EXPECT_EQ(DDMixingTable()[1234], 9);
    EXPECT_EQ(DDPaletteNumbers()[16].peRed, 32);
    EXPECT_EQ(DDScreenPalette()[207].peRed, 31);

    // Short or missing: an error box names the file, nothing changes.
    for (int n : {2, 3}) {
        app.errorBoxes.clear();
        EXPECT_FALSE(ApplyColourSet(n));
        ASSERT_EQ(app.errorBoxes.size(), 1u);
        EXPECT_NE(app.errorBoxes[0].find(ColourSetFile(n) + " の読み込みに失敗！"), std::string::npos);
        EXPECT_EQ(DDMixingTable()[1234], 9);
        EXPECT_EQ(DDPaletteNumbers()[16].peRed, 32);
    }
    DDSetMixingTable({});
}

TEST(ColourSet, OtherModesKeepTheirColours) {
    cTempFolder folder;
    WriteTable("bmp/hbt/hbt01.dat", 65536, 9);
    cGfxScope gfx({"DirectDraw32", false, 32, false});
    ASSERT_TRUE(gfx.Ok());
    const cPaletteEntries before = DDPaletteNumbers();
    EXPECT_TRUE(ApplyColourSet(1));
    EXPECT_TRUE(DDMixingTable().empty());
    EXPECT_EQ(DDPaletteNumbers(), before);
}

}  // namespace
