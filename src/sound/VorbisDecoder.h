#pragma once
// Ogg Vorbis decoding from a file held in memory (the one place that uses
// vorbisfile). Output is interleaved stereo float; mono is doubled.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cVorbisDecoder {
public:
    cVorbisDecoder();
    ~cVorbisDecoder();
    cVorbisDecoder(const cVorbisDecoder&) = delete;
    cVorbisDecoder& operator=(const cVorbisDecoder&) = delete;

    // Takes the file's bytes. False with error set when they are not a
    // Vorbis stream this decoder can play.
    bool Open(std::vector<uint8_t> file, std::string& error);
    int Rate() const { return m_nRate; }
    int Channels() const { return m_nChannels; }

    // Up to frames frames; 0 at the end of the stream (or on damage that
    // cannot be read past).
    int Read(float* interleavedStereo, int frames);
    // Back to the first sample.
    bool Rewind();

private:
    struct sImpl;
    std::unique_ptr<sImpl> m_pImpl;
    int m_nRate = 0;
    int m_nChannels = 0;
};
