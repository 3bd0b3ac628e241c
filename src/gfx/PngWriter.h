#pragma once
// PNG files of presented frames (screenshots), written with libpng.
#include <cstdint>
#include <string_view>
#include <vector>

// An 8-bit RGB PNG of width x height 0xAARRGGBB pixels (alpha dropped).
// Empty when encoding fails.
std::vector<uint8_t> EncodePng(int width, int height, const uint32_t* argb);
// Encodes and writes the file through the file system (atomically).
bool WritePngFile(std::string_view path, int width, int height, const uint32_t* argb);
