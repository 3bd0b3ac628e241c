#pragma once
// The images of the demo project, drawn by code: the project palette
// ("bmp\plt\Palette.bmp"), the debug character sheet ("bmp\Debug.bmp"),
// every picture of the fixed surface table that a stage needs (see
// DemoSheets.h for their layouts) and the backgrounds of the demo stages.
#include <filesystem>
#include <string_view>
#include <vector>

#include "gfx/BmpImage.h"

// The backgrounds of the scrolling stage, as its layers name them.
inline constexpr const char* kDemoSkyPicture = "bmp\\BackSky.bmp";
inline constexpr const char* kDemoCloudPicture = "bmp\\BackCloud.bmp";
// The messages stage's effect strip (four 32 x 32 frames) and picture.
inline constexpr const char* kDemoSparklePicture = "bmp\\effect\\Sparkle.bmp";
inline constexpr const char* kDemoBoardPicture = "bmp\\picture\\Welcome.bmp";

// The demo palette image: 16 x 24, 8 bits; its top-left pixel (colour 0) is
// the transparent colour, rows 8..23 hold the 256 entries in order.
cBmpImage DemoPaletteImage();
// 16 x 16 cells of 8 x 8 dots, the cell of byte b at column b & 15, row
// b >> 4: digits, capital letters and a few signs in colour 241 on colour 0.
cBmpImage DemoDebugImage();

// A stored project path ("bmp\Block.bmp") as a file under root.
std::filesystem::path DemoHostPath(const std::filesystem::path& root, std::string_view stored);

// Writes every image under root. False when a file cannot be written.
bool WriteDemoImages(const std::filesystem::path& root);

// The mixing table of colour set n for the demo palette (65536 entries),
// and all 24 written under root.
std::vector<uint8_t> DemoMixingTable(int n);
bool WriteDemoColourSets(const std::filesystem::path& root);
