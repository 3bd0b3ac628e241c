/*
 * Provides the shared scaffolding for the graphics tests: eight letters, each tied to one palette
 * number and one ARGB colour, so pictures can be written and read back as rows of letters.
 * cGfxScope starts the display for one back-end configuration and loads those eight colours as
 * both the palette numbers and the screen palette. Its destructor shuts the display down, so one
 * scope must end before the next one starts. ScreenRows converts the back buffer and maps each
 * pixel back to a letter through LetterOf. cGfxLog opens the report file and installs itself as
 * the app services, recording each message box it is shown.
 */
#include "GfxFixture.h"

#include <filesystem>
#include <fstream>

#include "../support/TempFolder.h"
#include "core/Report.h"
#include "gfx/Palette.h"
#include "gfx/Transmit.h"

namespace {
// A letter's position here is its palette number, and kColours at the same index is its colour;
// for example 'R' is number 2, 0xFFFF0000.
constexpr char kLetters[] = "M.RGBWYK";
constexpr uint32_t kColours[] = {0xFFFF00FF, 0xFF00FFFF, 0xFFFF0000, 0xFF00FF00,
                                 0xFF0000FF, 0xFFFFFFFF, 0xFFFFFF00, 0xFF000000};
}  // namespace

const std::vector<sGfxConfig>& AllGfxConfigs() {
    static const std::vector<sGfxConfig> configs = {
        {"Direct3D32", true, 32, true},    {"Direct3D16Window", true, 16, true},
        {"Direct3D16Full", true, 16, false}, {"DirectDraw8", false, 8, false},
        {"DirectDraw16", false, 16, false},  {"DirectDraw32", false, 32, false},
    };
    return configs;
}

std::string GfxConfigName(const ::testing::TestParamInfo<sGfxConfig>& info) { return info.param.szName; }

// If DDInit fails, the constructor returns with m_bOk false and nothing else set, so callers check
// Ok() before drawing.
cGfxScope::cGfxScope(const sGfxConfig& config, DDSURFACEDATA* table, const SURFACEINFO* info, int count) {
    sDisplayParams params;
    params.bUseD3D = config.bD3D;
    params.nBpp = config.nBpp;
    params.bWindowed = config.bWindowed;
    params.bUnpaced = true;
    params.lpSurfaceTable = table;
    params.lpSurfaceInfo = info;
    params.nSurfaceCount = count;
    m_bOk = DDInit(params);
    if (!m_bOk) return;
    cPaletteEntries palette{};
    const DTPIXELFORMAT& screen = DDScreenFormat();
    // Only the first eight entries are set; the rest stay zero from value-initialisation.
    for (int i = 0; i < 8; ++i) {
        uint32_t r = (kColours[i] >> 16) & 0xFF, g = (kColours[i] >> 8) & 0xFF, b = kColours[i] & 0xFF;
        // DirectDraw at 16 bits scales each byte to the channel's maximum, so 255 becomes nRMax.
        if (!config.bD3D && config.nBpp == 16) {
            // At 16 bits the entries hold channel values.
            r = ScaleFromByte(r, screen.nRMax);
            g = ScaleFromByte(g, screen.nGMax);
            b = ScaleFromByte(b, screen.nBMax);
        }
        palette[size_t(i)] = {uint8_t(r), uint8_t(g), uint8_t(b), 0};
    }
    DDSetPaletteNumbers(palette);
    DDSetScreenPalette(palette);
    // The transparent colour is magenta, given as 31,0,31 for Direct3D at 16 bits and as 255,0,255
    // otherwise.
    if (config.bD3D && config.nBpp == 16)
        DDSetTransmit(31, 0, 31);  // channel values at this depth
    else
        DDSetTransmit(255, 0, 255);
    DDSetLoaderColorKey(255, 0, 255);
}

cGfxScope::~cGfxScope() { DDUnInit(); }

uint32_t PalNumOf(char letter) {
    for (uint32_t i = 0; i < 8; ++i)
        if (kLetters[i] == letter) return i;
    // An unknown letter records a non-fatal failure and falls back to number 0, which is 'M'.
    ADD_FAILURE() << "no palette number for " << letter;
    return 0;
}

uint32_t ArgbOf(char letter) { return kColours[PalNumOf(letter)]; }

// Alpha is forced opaque before matching, so alpha in the frame never matters; a colour outside
// the table gives '?'.
char LetterOf(uint32_t argb) {
    for (int i = 0; i < 8; ++i)
        if (kColours[i] == (argb | 0xFF000000u)) return kLetters[i];
    return '?';
}

void FillFromRows(DDSURFACEDATA& sd, const std::vector<std::string>& rows) {
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) DDFillPal(&sd, int(x), int(y), 1, 1, PalNumOf(rows[y][x]));
}

std::vector<std::string> ScreenRows(int width, int height) {
    // The frame is read as a 640 by 480 buffer, so width and height must stay within it.
    std::vector<uint32_t> frame(640 * 480);
    DDConvertBackBuffer(frame.data());
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) row += LetterOf(frame[size_t(y) * 640 + size_t(x)]);
        rows.push_back(row);
    }
    return rows;
}

cBmpImage LetterImage(const std::vector<std::string>& rows) {
    cBmpImage image;
    image.nHeight = int(rows.size());
    // The width comes from the first row; indices and pixels are appended row by row, top row
    // first.
    image.nWidth = rows.empty() ? 0 : int(rows[0].size());
    image.nBitCount = 8;
    image.colorTable.assign(std::begin(kColours), std::end(kColours));
    for (const std::string& row : rows)
        for (char letter : row) {
            image.indices.push_back(uint8_t(PalNumOf(letter)));
            image.pixels.push_back(ArgbOf(letter));
        }
    return image;
}

void WriteBmp(const std::string& path, const cBmpImage& image, int bits) {
    const std::filesystem::path host(path);
    if (host.has_parent_path()) std::filesystem::create_directories(host.parent_path());
    const std::vector<uint8_t> bytes = EncodeBmp(image, bits);
    // An empty encoding stops this helper before any file is written.
    ASSERT_FALSE(bytes.empty());
    std::ofstream(host, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

cGfxLog::cGfxLog() {
    EXPECT_TRUE(OpenReport((std::filesystem::current_path() / "Report_Game.txt").string()));
    SetAppServices(this);
}

cGfxLog::~cGfxLog() { SetAppServices(nullptr); }

std::string cGfxLog::Report() const { return ReadTestFile(ReportPath()); }

void cGfxLog::ShowErrorBox(const std::string& text) {
    boxes.push_back(text);
    // The dialog-mode flags stay index-aligned with boxes, one entry per box.
    dialogModeDuringBox.push_back(DDInDialogMode());
}

// A question is recorded like an error box and answered with its default, so tests never wait for
// input.
bool cGfxLog::AskYesNo(const std::string& text, const std::string&, bool defaultYes) {
    ShowErrorBox(text);
    return defaultYes;
}
