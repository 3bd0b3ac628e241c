/*
 * Builds 16-bit and 8-bit PCM WAV files in memory and streams stereo float audio to a 16-bit WAV
 * file on disk. WavHeader writes a fixed 44-byte header with one 16-byte fmt chunk; both the
 * in-memory builders and cWavFileWriter use it. The writer must be opened before Append and
 * Finish. Open writes a header with zero sizes, Append converts and writes frames while counting
 * them, and Finish patches the two size fields and closes the file. The destructor finishes any
 * file still open.
 */
#include "sound/WavWriter.h"

#include <algorithm>
#include <cmath>

#include "core/ByteWriter.h"

namespace {

std::vector<uint8_t> WavHeader(uint32_t dataBytes, int channels, int rate, int bits) {
    cByteWriter out;
    const uint32_t blockAlign = static_cast<uint32_t>(channels * bits / 8);
    out.WriteBytes("RIFF", 4);
    // The RIFF size counts everything after its own field: 36 header bytes plus the data.
    out.WriteU32(36 + dataBytes);
    out.WriteBytes("WAVEfmt ", 8);
    out.WriteU32(16);
    out.WriteU16(1);
    out.WriteU16(static_cast<uint16_t>(channels));
    out.WriteU32(static_cast<uint32_t>(rate));
    out.WriteU32(static_cast<uint32_t>(rate) * blockAlign);
    out.WriteU16(static_cast<uint16_t>(blockAlign));
    out.WriteU16(static_cast<uint16_t>(bits));
    out.WriteBytes("data", 4);
    out.WriteU32(dataBytes);
    return out.Bytes();
}

}  // namespace

std::vector<uint8_t> BuildWav16(const std::vector<int16_t>& samples, int channels, int rate) {
    std::vector<uint8_t> file = WavHeader(static_cast<uint32_t>(samples.size() * 2), channels, rate, 16);
    for (int16_t sample : samples) {
        file.push_back(static_cast<uint8_t>(sample & 0xFF));
        file.push_back(static_cast<uint8_t>((sample >> 8) & 0xFF));
    }
    return file;
}

std::vector<uint8_t> BuildWav8(const std::vector<uint8_t>& samples, int channels, int rate) {
    std::vector<uint8_t> file = WavHeader(static_cast<uint32_t>(samples.size()), channels, rate, 8);
    file.insert(file.end(), samples.begin(), samples.end());
    if (samples.size() % 2 != 0) file.push_back(0);  // chunks are padded to an even size
    return file;
}

int16_t FloatToPcm16(float sample) {
    // Scaling by 32767 keeps the range symmetric. For example, 0.5 gives 16383.5, which rounds to
    // 16384, and -1 gives -32767.
    const float scaled = std::round(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    return static_cast<int16_t>(scaled);
}

cWavFileWriter::~cWavFileWriter() {
    if (m_pFile) Finish();
}

bool cWavFileWriter::Open(const std::string& hostPath, int rate) {
    m_pFile = std::fopen(hostPath.c_str(), "wb");
    if (!m_pFile) return false;
    m_qwFrames = 0;
    m_bFailed = false;
    // Zero sizes and the real rate are written now; Finish fills in the sizes later.
    const std::vector<uint8_t> header = WavHeader(0, 2, rate, 16);
    m_bFailed = std::fwrite(header.data(), 1, header.size(), m_pFile) != header.size();
    return !m_bFailed;
}

bool cWavFileWriter::Append(const float* interleavedStereo, size_t frames) {
    if (!m_pFile) return false;
    std::vector<uint8_t> bytes(frames * 4);
    for (size_t i = 0; i < frames * 2; ++i) {
        const int16_t sample = FloatToPcm16(interleavedStereo[i]);
        bytes[2 * i] = static_cast<uint8_t>(sample & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8_t>((sample >> 8) & 0xFF);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_pFile) != bytes.size()) m_bFailed = true;
    // Frames are counted even when the write failed, and m_bFailed stays set until the next Open.
    m_qwFrames += frames;
    return !m_bFailed;
}

bool cWavFileWriter::Finish() {
    if (!m_pFile) return false;
    // A RIFF file cannot say more than 4 GB; a longer recording keeps the
    // samples and the largest sizes the header can hold.
    const uint64_t dataBytes = std::min<uint64_t>(m_qwFrames * 4, 0xFFFFFFFFull - 36);
    const std::vector<uint8_t> header = WavHeader(static_cast<uint32_t>(dataBytes), 2, 0, 16);
    // Only the two size fields change; the rest was written by Open.
    if (std::fseek(m_pFile, 4, SEEK_SET) != 0 || std::fwrite(header.data() + 4, 1, 4, m_pFile) != 4 ||
        std::fseek(m_pFile, 40, SEEK_SET) != 0 || std::fwrite(header.data() + 40, 1, 4, m_pFile) != 4)
        m_bFailed = true;
    if (std::fclose(m_pFile) != 0) m_bFailed = true;
    m_pFile = nullptr;
    return !m_bFailed;
}
