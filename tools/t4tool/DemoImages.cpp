/*
 * Draws the demo's images in memory and writes each one as an 8-bit BMP under a project root.
 * WriteDemoImages writes the palette and the debug sheet, then walks kPictures, which pairs each
 * stored backslash path with the function that draws it. DemoHostPath maps that path to a host
 * file, and WriteImage encodes and writes it. The writes are chained with &&, so the first failure
 * skips all later drawing and writing.
 */
#include "DemoImages.h"

#include <cstdio>
#include <string>
#include <vector>

#include "DemoCanvas.h"
#include "DemoSheets.h"
#include "ToolFiles.h"

namespace {

// Side of one debug cell in dots, so the debug sheet is 16 × 8 = 128 dots square.
constexpr int kDebugCell = 8;

bool WriteImage(const std::filesystem::path& path, const cBmpImage& image) {
    // An empty encoding counts as a failure, and WriteHostFile is then never called.
    const std::vector<uint8_t> bytes = EncodeBmp(image, 8);
    return !bytes.empty() && WriteHostFile(path, bytes);
}

struct sPicture {
    const char* stored;
    cCanvas (*draw)();
};
const sPicture kPictures[] = {
    {"bmp\\Block.bmp", DemoBlockSheet},
    {"bmp\\Character1.bmp", DemoCharacterSheet},
    {"bmp\\Shot.bmp", DemoShotSheet},
    {"bmp\\Item.bmp", DemoItemSheet},
    {"bmp\\Item_Mini.bmp", DemoItemMiniSheet},
    {"bmp\\Mark.bmp", DemoMarkSheet},
    {"bmp\\Window.bmp", DemoWindowPicture},
    {"bmp\\StatusWindow.bmp", DemoStatusWindowPicture},
    {"bmp\\Title.bmp", DemoTitlePicture},
    {"bmp\\Accessory.bmp", DemoAccessorySheet},
    {"bmp\\Symbol.bmp", DemoSymbolSheet},
    {"bmp\\Word.bmp", DemoWordSheet},
    {"bmp\\WorldMapChip.bmp", DemoWorldMapChipSheet},
    {"bmp\\WorldEvent.bmp", DemoWorldEventSheet},
    {kDemoSkyPicture, DemoSkyPicture},
    {kDemoCloudPicture, DemoCloudPicture},
    {kDemoSparklePicture, DemoSparkleStrip},
    {kDemoBoardPicture, DemoBoardPicture},
};

}  // namespace

cBmpImage DemoPaletteImage() {
    cCanvas image(16, 24);
    // Entry e goes to column e % 16, row 8 + e / 16; for example, entry 37 lands at (5, 10).
    for (int entry = 0; entry < 256; ++entry) image.Set(entry % 16, 8 + entry / 16, uint8_t(entry));
    return image.Image();
}

cBmpImage DemoDebugImage() {
    cCanvas image(16 * kDebugCell, 16 * kDebugCell);
    for (int byte = 0; byte < 256; ++byte) {
        const char text[2] = {char(byte), 0};
        // Byte 0 is skipped, as is any byte with no DemoGlyph. The one-character string is drawn
        // one dot right of its cell's left edge.
        if (DemoGlyph(byte) && byte != 0)
            image.Text((byte & 15) * kDebugCell + 1, (byte >> 4) * kDebugCell, text, 1, 0, kFontColour);
    }
    return image.Image();
}

std::filesystem::path DemoHostPath(const std::filesystem::path& root, std::string_view stored) {
    std::string relative(stored);
    // Backslashes become slashes so that the path splits into folders on any host;
    // "bmp\effect\Sparkle.bmp" becomes root/bmp/effect/Sparkle.bmp.
    for (char& c : relative)
        if (c == '\\') c = '/';
    return root / relative;
}

bool WriteDemoImages(const std::filesystem::path& root) {
    bool ok = WriteImage(root / "bmp" / "plt" / "Palette.bmp", DemoPaletteImage()) &&
              WriteImage(root / "bmp" / "Debug.bmp", DemoDebugImage());
    for (const sPicture& picture : kPictures)
        ok = ok && WriteImage(DemoHostPath(root, picture.stored), picture.draw().Image());
    if (!ok) std::fprintf(stderr, "t4tool demo: cannot write the images into %s\n", root.string().c_str());
    return ok;
}
