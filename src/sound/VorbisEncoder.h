#pragma once
// Ogg Vorbis encoding of a whole piece held in memory, for the data tool's
// demo music and for tests (the one place that uses libvorbisenc).
#include <cstdint>
#include <vector>

// interleaved holds frames * channels samples in -1..1. quality is
// libvorbis's -0.1 .. 1.0. Empty on failure.
std::vector<uint8_t> EncodeVorbis(const std::vector<float>& interleaved, int channels, int rate, float quality);
