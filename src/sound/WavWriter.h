#pragma once
// 16-bit PCM WAV output: whole files in memory for the data tool and tests,
// and a streaming file for recording what the mixer plays.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A complete RIFF WAV file of 16-bit samples (interleaved when channels = 2).
std::vector<uint8_t> BuildWav16(const std::vector<int16_t>& samples, int channels, int rate);
// The same with 8-bit unsigned samples.
std::vector<uint8_t> BuildWav8(const std::vector<uint8_t>& samples, int channels, int rate);

// Float -1..1 to 16 bits, rounded and clipped.
int16_t FloatToPcm16(float sample);

// Appends stereo float frames as 16-bit PCM; the header's sizes are written
// when the file is finished.
class cWavFileWriter {
public:
    ~cWavFileWriter();
    bool Open(const std::string& hostPath, int rate);
    bool Append(const float* interleavedStereo, size_t frames);
    // Writes the sizes and closes; false when any write failed.
    bool Finish();
    uint64_t Frames() const { return m_qwFrames; }

private:
    std::FILE* m_pFile = nullptr;
    uint64_t m_qwFrames = 0;
    bool m_bFailed = false;
};
