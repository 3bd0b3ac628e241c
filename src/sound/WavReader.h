#pragma once
// Our RIFF WAV reader. Only plain PCM is read: format tag 1, 8 or 16 bits,
// one or two channels. Every chunk size is checked against the file.
#include <cstdint>
#include <span>
#include <string>

#include "sound/SampleData.h"

enum class eWavError {
    None,
    NotRiffWave,   // no RIFF form of type "WAVE"
    NoFormat,      // no complete "fmt " chunk
    NotPcm,        // a format tag other than 1
    NoData,        // no "data" chunk, or one that runs past the file
    Unsupported,   // PCM the mixer cannot take: bit depth, channels, rate, block size
    Empty,         // no samples
};

struct sWavFormat {
    uint16_t wFormatTag = 0;
    uint16_t nChannels = 0;
    uint32_t nSamplesPerSec = 0;
    uint32_t nAvgBytesPerSec = 0;
    uint16_t nBlockAlign = 0;
    uint16_t wBitsPerSample = 0;
};

struct sWavFile {
    sWavFormat format;
    std::span<const uint8_t> data;  // the "data" chunk, a view into the file's bytes
};

// Finds the format and the samples. Fails as the file itself is damaged
// (NotRiffWave .. NoData) or as its PCM does not suit a sound buffer
// (Unsupported, Empty: checked by ConvertWavSamples).
eWavError ParseWav(std::span<const uint8_t> file, sWavFile& wav);

// The samples as float, -1..1, whole frames only.
eWavError ConvertWavSamples(const sWavFile& wav, sSampleData& out);
