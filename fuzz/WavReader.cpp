// Feeds arbitrary bytes to the RIFF WAV reader. Beyond the sanitizers'
// checks, the samples found must lie inside the file and convert to whole
// frames of -1..1.
#include <cmath>

#include "FuzzCheck.h"
#include "sound/WavReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> file(data, size);
    sWavFile wav;
    if (ParseWav(file, wav) != eWavError::None) return 0;
    Require(wav.data.data() >= data && wav.data.data() + wav.data.size() <= data + size);
    Require(wav.format.wFormatTag == 1);
    sSampleData samples;
    if (ConvertWavSamples(wav, samples) != eWavError::None) return 0;
    Require(samples.nChannels == 1 || samples.nChannels == 2);
    Require(samples.Frames() > 0 && samples.samples.size() == samples.Frames() * size_t(samples.nChannels));
    Require(samples.Frames() * wav.format.nBlockAlign <= wav.data.size());
    for (float sample : samples.samples) Require(sample >= -1.0f && sample <= 1.0f);
    return 0;
}
