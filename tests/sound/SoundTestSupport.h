#pragma once
// Helpers of the sound tests: files in the current (temporary) folder, test
// signals, and reading back the report.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "core/Report.h"
#include "sound/WavReader.h"

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The samples of a WAV file's bytes; false when they do not read.
inline bool WavSamples(const std::vector<uint8_t>& bytes, sSampleData& samples) {
    sWavFile wav;
    return ParseWav(bytes, wav) == eWavError::None && ConvertWavSamples(wav, samples) == eWavError::None;
}

// frames of a sine at frequency (Hz), amplitude 0..1, as 16-bit samples.
inline std::vector<int16_t> Sine16(double frequency, double amplitude, size_t frames, int rate, int channels = 1) {
    std::vector<int16_t> samples;
    for (size_t i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / rate);
        for (int c = 0; c < channels; ++c) samples.push_back(static_cast<int16_t>(std::lround(value * 32767)));
    }
    return samples;
}

// Largest magnitude of one channel of interleaved stereo in [from, to).
inline float PeakOf(const std::vector<float>& stereo, size_t from, size_t to, int channel = 0) {
    float peak = 0;
    for (size_t i = from; i < to && 2 * i + 1 < stereo.size(); ++i)
        peak = std::max(peak, std::fabs(stereo[2 * i + static_cast<size_t>(channel)]));
    return peak;
}

// The report goes to a file of the test's own while the object lives.
class cReportCapture {
public:
    cReportCapture() : m_Path(std::filesystem::current_path() / "Report_Test.txt") { OpenReport(m_Path.string()); }
    ~cReportCapture() { OpenReport("/dev/null"); }
    std::string Text() const {
        std::ifstream in(m_Path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path m_Path;
};
