#pragma once
// Test support for drawing: opens the render device in one of its
// configurations, sets a small palette of colours that every depth shows
// exactly (channels 0 or 255), and reads pictures back as rows of letters.
//
// Letters: '.' cyan, 'R' red, 'G' green, 'B' blue, 'W' white, 'Y' yellow,
// 'K' black, 'M' magenta (the transparent colour), '?' anything else.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/AppServices.h"
#include "gfx/BmpImage.h"
#include "gfx/RenderDevice.h"

struct sGfxConfig {
    const char* szName;
    bool bD3D;
    int nBpp;
    bool bWindowed;
};

inline void PrintTo(const sGfxConfig& config, std::ostream* os) { *os << config.szName; }

// Every back end at every depth: texture mode at 32 and 16 bits (window:
// A1R5G5B5 screen, full screen: R5G6B5), plain-surface mode at 8, 16, 32.
const std::vector<sGfxConfig>& AllGfxConfigs();
std::string GfxConfigName(const ::testing::TestParamInfo<sGfxConfig>& info);

// Opens the device for the lifetime of the object; the transparent colour
// is magenta and palette numbers 0..7 are the letters "M.RGBWYK" (number 0
// is transparent).
class cGfxScope {
public:
    explicit cGfxScope(const sGfxConfig& config, DDSURFACEDATA* table = nullptr, const SURFACEINFO* info = nullptr,
                       int count = 0);
    ~cGfxScope();
    cGfxScope(const cGfxScope&) = delete;
    cGfxScope& operator=(const cGfxScope&) = delete;
    bool Ok() const { return m_bOk; }

private:
    bool m_bOk = false;
};

// The palette number of a letter (0 for 'M').
uint32_t PalNumOf(char letter);
uint32_t ArgbOf(char letter);
char LetterOf(uint32_t argb);

// An empty surface of the rows' size filled with the letters' palette numbers.
void FillFromRows(DDSURFACEDATA& sd, const std::vector<std::string>& rows);
// The back buffer as presented, its top-left width x height as letters.
std::vector<std::string> ScreenRows(int width, int height);

// An 8-bit image of letters (colour table in letter order "M.RGBWYK").
cBmpImage LetterImage(const std::vector<std::string>& rows);
// Writes a BMP file (relative to the current directory, folders made).
void WriteBmp(const std::string& path, const cBmpImage& image, int bits);

// The report file and the error boxes while the object lives: the report
// goes to a file in the current directory, boxes are collected.
class cGfxLog : public cAppServices {
public:
    cGfxLog();
    ~cGfxLog() override;
    std::string Report() const;
    bool Has(const std::string& line) const { return Report().find(line) != std::string::npos; }

    void ShowErrorBox(const std::string& text) override;
    bool AskYesNo(const std::string& text, const std::string& caption, bool defaultYes) override;
    void PostCloseRequest() override { ++closeRequests; }

    std::vector<std::string> boxes;
    std::vector<bool> dialogModeDuringBox;
    int closeRequests = 0;
};
