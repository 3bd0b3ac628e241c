#pragma once
// The samples of one sound effect, converted once to float: one or two
// interleaved channels at the file's own rate. A buffer and its duplicates
// share one of these.
#include <cstddef>
#include <vector>

struct sSampleData {
    int nChannels = 1;
    int nRate = 44100;
    std::vector<float> samples;  // interleaved, nChannels per frame

    size_t Frames() const { return nChannels > 0 ? samples.size() / static_cast<size_t>(nChannels) : 0; }
};
