/*
 * Parses a RIFF WAVE file held in memory and turns its PCM samples into floats. ParseWav checks
 * the RIFF header and bounds the form by both its declared size and the bytes present. It then
 * finds the "fmt " and "data" chunks with FindChunk, which walks the chunks through NextChunk. The
 * data stays a view into the caller's bytes, so those bytes must outlive it. ConvertWavSamples
 * then checks the format and converts whole frames.
 */
#include "sound/WavReader.h"

#include <algorithm>
#include <cstring>

#include "core/ByteReader.h"

namespace {

struct sChunk {
    char id[4] = {};
    std::span<const uint8_t> body;
};

// The next chunk inside a form; chunk bodies are padded to an even size.
bool NextChunk(cByteReader& form, sChunk& chunk) {
    uint32_t size = 0;
    if (!form.ReadBytes(chunk.id, 4) || !form.ReadU32(size)) return false;
    // When ReadView gives no body, this chunk is not returned and the walk ends.
    const uint8_t* body = form.ReadView(size);
    if (!body) return false;
    chunk.body = {body, size};
    // A missing pad byte at the very end of the form is tolerated.
    if (size % 2 != 0 && !form.AtEnd()) form.Skip(1);
    return true;
}

bool FindChunk(std::span<const uint8_t> form, const char* id, sChunk& found) {
    cByteReader reader(form);
    sChunk chunk;
    // The first chunk with the id wins; later ones are ignored.
    while (NextChunk(reader, chunk))
        if (std::memcmp(chunk.id, id, 4) == 0) {
            found = chunk;
            return true;
        }
    return false;
}

}  // namespace

eWavError ParseWav(std::span<const uint8_t> file, sWavFile& wav) {
    cByteReader reader(file);
    char riff[4], type[4];
    uint32_t riffSize = 0;
    if (!reader.ReadBytes(riff, 4) || !reader.ReadU32(riffSize) || !reader.ReadBytes(type, 4) ||
        std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(type, "WAVE", 4) != 0 || riffSize < 4)
        return eWavError::NotRiffWave;
    // The form is what its size says, as far as the file goes.
    const size_t formSize = std::min<size_t>(riffSize - 4, reader.Remaining());
    const std::span<const uint8_t> form = file.subspan(reader.Position(), formSize);

    sChunk fmt;
    // Fourteen bytes cover every field up to the block alignment. The bit depth is read only when
    // present; otherwise it stays 0 and fails in ConvertWavSamples.
    if (!FindChunk(form, "fmt ", fmt) || fmt.body.size() < 14) return eWavError::NoFormat;
    cByteReader format(fmt.body);
    sWavFormat& f = wav.format;
    format.ReadU16(f.wFormatTag);
    format.ReadU16(f.nChannels);
    format.ReadU32(f.nSamplesPerSec);
    format.ReadU32(f.nAvgBytesPerSec);
    format.ReadU16(f.nBlockAlign);
    f.wBitsPerSample = 0;
    if (format.Has(2)) format.ReadU16(f.wBitsPerSample);
    if (f.wFormatTag != 1) return eWavError::NotPcm;

    sChunk data;
    // A data chunk that claims more than the file holds is a truncated file.
    if (!FindChunk(form, "data", data)) return eWavError::NoData;
    wav.data = data.body;
    return eWavError::None;
}

eWavError ConvertWavSamples(const sWavFile& wav, sSampleData& out) {
    const sWavFormat& f = wav.format;
    const unsigned bytesPerSample = f.wBitsPerSample / 8u;
    // The block must be exactly one frame, for example 4 bytes for 16-bit stereo.
    if ((f.wBitsPerSample != 8 && f.wBitsPerSample != 16) || (f.nChannels != 1 && f.nChannels != 2) ||
        f.nSamplesPerSec < 100 || f.nSamplesPerSec > 200000 || f.nBlockAlign != f.nChannels * bytesPerSample)
        return eWavError::Unsupported;
    const size_t frames = wav.data.size() / f.nBlockAlign;
    if (frames == 0) return eWavError::Empty;

    out.nChannels = f.nChannels;
    out.nRate = static_cast<int>(f.nSamplesPerSec);
    out.samples.resize(frames * f.nChannels);
    const uint8_t* in = wav.data.data();
    if (bytesPerSample == 1) {
        // Samples are unsigned 8-bit centred on 128: 0 maps to -1 and 255 to about 0.992.
        for (float& sample : out.samples) sample = (static_cast<int>(*in++) - 128) / 128.0f;
    } else {
        for (float& sample : out.samples) {
            sample = static_cast<int16_t>(in[0] | (in[1] << 8)) / 32768.0f;
            in += 2;
        }
    }
    return eWavError::None;
}
