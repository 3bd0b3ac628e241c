// Our RIFF WAV reader: what it reads from a hand-made file, and the files it
// refuses.
#include <gtest/gtest.h>

#include "../data/ByteBuilder.h"
#include "sound/WavReader.h"
#include "sound/WavWriter.h"

namespace {

// The fmt fields of a hand-made file. The defaults describe 8-bit mono PCM at 22050 Hz with a
// 16-byte fmt chunk.
struct sWavFields {
    uint16_t tag = 1, channels = 1;
    uint32_t rate = 22050;
    uint16_t block = 1, bits = 8;
    int fmtSize = 16;
};

// RIFF/WAVE with a "fmt " chunk of the given fields, then extra chunks.
cByteBuilder Riff(const sWavFields& f, const std::vector<uint8_t>& after) {
    cByteBuilder fmt;
    // The byte rate is written as rate * block so that it agrees with the other fields.
    fmt.U16(f.tag).U16(f.channels).U32(f.rate).U32(f.rate * f.block).U16(f.block);
    // Bits per sample is written only when the chunk has room for it. The resize below pads with
    // zeros or cuts the fields short, so a size of 12 drops the block size too.
    if (f.fmtSize >= 16) fmt.U16(f.bits);
    std::vector<uint8_t> fmtBytes = fmt.Bytes();
    fmtBytes.resize(static_cast<size_t>(f.fmtSize), 0);
    cByteBuilder body;
    body.Raw({'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}).U32(static_cast<uint32_t>(fmtBytes.size()));
    for (uint8_t b : fmtBytes) body.U8(b);
    for (uint8_t b : after) body.U8(b);
    cByteBuilder file;
    // The RIFF size counts everything after it: "WAVE", the fmt chunk and the extra chunks. No pad
    // bytes are added here; callers supply their own.
    file.Raw({'R', 'I', 'F', 'F'}).U32(static_cast<uint32_t>(body.Bytes().size()));
    for (uint8_t b : body.Bytes()) file.U8(b);
    return file;
}

// declared replaces the real length when given, so a chunk can claim more bytes than follow it.
std::vector<uint8_t> DataChunk(std::vector<uint8_t> samples, uint32_t declared = UINT32_MAX) {
    cByteBuilder chunk;
    chunk.Raw({'d', 'a', 't', 'a'}).U32(declared == UINT32_MAX ? static_cast<uint32_t>(samples.size()) : declared);
    for (uint8_t b : samples) chunk.U8(b);
    return chunk.Bytes();
}

}  // namespace

TEST(WavReader, ReadsFormatAndSamplesOfAHandMadeFile) {
    // 8-bit mono: 128 is silence; an odd-sized chunk before "data" is padded.
    std::vector<uint8_t> extra = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    std::vector<uint8_t> data = DataChunk({128, 255, 0, 192});
    // The LIST chunk declares 3 bytes and one pad byte follows. "data" is found only if that size
    // is rounded up to 4.
    extra.insert(extra.end(), data.begin(), data.end());
    const std::vector<uint8_t> file = Riff({}, extra).Bytes();

    sWavFile wav;
    ASSERT_EQ(ParseWav(file, wav), eWavError::None);
    EXPECT_EQ(wav.format.wFormatTag, 1);
    EXPECT_EQ(wav.format.nChannels, 1);
    EXPECT_EQ(wav.format.nSamplesPerSec, 22050u);
    EXPECT_EQ(wav.format.wBitsPerSample, 8);
    sSampleData samples;
    ASSERT_EQ(ConvertWavSamples(wav, samples), eWavError::None);
    EXPECT_EQ(samples.nRate, 22050);
    // 8-bit samples are unsigned and read as (b - 128) / 128: 128 gives 0, 255 gives 127/128, 0
    // gives -1 and 192 gives 0.5.
    EXPECT_EQ(samples.samples, (std::vector<float>{0.0f, 127 / 128.0f, -1.0f, 0.5f}));
}

TEST(WavReader, ReadsSixteenBitStereoWrittenByOurWriter) {
    // Six interleaved 16-bit samples over two channels make three frames. A sample s reads as s /
    // 32768, so 16384 is 0.5 and -32768 is -1.
    const std::vector<uint8_t> file = BuildWav16({0, 16384, -32768, 32767, 1, -1}, 2, 44100);
    sWavFile wav;
    ASSERT_EQ(ParseWav(file, wav), eWavError::None);
    sSampleData samples;
    ASSERT_EQ(ConvertWavSamples(wav, samples), eWavError::None);
    EXPECT_EQ(samples.nChannels, 2);
    EXPECT_EQ(samples.Frames(), 3u);
    EXPECT_FLOAT_EQ(samples.samples[1], 0.5f);
    EXPECT_FLOAT_EQ(samples.samples[2], -1.0f);
}

TEST(WavReader, RefusesDamagedAndUnsupportedFiles) {
    struct sCase {
        const char* name;
        std::vector<uint8_t> file;
        eWavError expected;
    };
    const std::vector<uint8_t> fourSamples = DataChunk({1, 2, 3, 4});
    sWavFields floatFormat;
    floatFormat.tag = 3;
    floatFormat.bits = 32;
    floatFormat.block = 4;
    sWavFields bits24;
    bits24.bits = 24;
    bits24.block = 3;
    sWavFields threeChannels;
    threeChannels.channels = 3;
    threeChannels.block = 3;
    sWavFields rateZero;
    rateZero.rate = 0;
    sWavFields wrongBlock;
    wrongBlock.block = 2;
    sWavFields shortFmt;
    shortFmt.fmtSize = 12;
    std::vector<uint8_t> notWave = Riff({}, fourSamples).Bytes();
    // Byte 8 is the first letter of the form type, after "RIFF" and its size.
    notWave[8] = 'X';
    std::vector<uint8_t> truncated = Riff({}, fourSamples).Bytes();
    // Dropping two bytes leaves the data chunk declaring 4 bytes with only 2 present.
    truncated.resize(truncated.size() - 2);

    // 24 bits, three channels, rate 0 and a block of 2 for 8-bit mono are each Unsupported. A data
    // chunk with no samples is Empty.
    const std::vector<sCase> cases = {
        {"empty file", {}, eWavError::NotRiffWave},
        {"RIFF of another type", notWave, eWavError::NotRiffWave},
        {"fmt chunk too short", Riff(shortFmt, fourSamples).Bytes(), eWavError::NoFormat},
        {"floating point (format tag 3)", Riff(floatFormat, fourSamples).Bytes(), eWavError::NotPcm},
        {"no data chunk", Riff({}, {}).Bytes(), eWavError::NoData},
        {"data chunk longer than the file", truncated, eWavError::NoData},
        {"data size beyond the file", Riff({}, DataChunk({1, 2}, 1000)).Bytes(), eWavError::NoData},
        {"24 bits", Riff(bits24, DataChunk({1, 2, 3})).Bytes(), eWavError::Unsupported},
        {"three channels", Riff(threeChannels, DataChunk({1, 2, 3})).Bytes(), eWavError::Unsupported},
        {"rate 0", Riff(rateZero, fourSamples).Bytes(), eWavError::Unsupported},
        {"block size unlike the format", Riff(wrongBlock, fourSamples).Bytes(), eWavError::Unsupported},
        {"no samples", Riff({}, DataChunk({})).Bytes(), eWavError::Empty},
    };
    // Conversion runs only after a successful parse, so an expected error may come from either
    // stage; only the final result is checked.
    for (const sCase& c : cases) {
        sWavFile wav;
        eWavError result = ParseWav(c.file, wav);
        if (result == eWavError::None) {
            sSampleData samples;
            result = ConvertWavSamples(wav, samples);
        }
        EXPECT_EQ(result, c.expected) << c.name;
    }
}
