#pragma once
// The one audio output device. The game mixes its own sound; the device only
// asks for the next block of interleaved stereo float samples, on its own
// audio thread.
#include <functional>
#include <string>

class cAudioDevice {
public:
    using RenderFn = std::function<void(float* interleavedStereo, int frames)>;

    // Where opening failed: the audio subsystem, or the output stream.
    enum class eOpenError { None, Subsystem, Stream };

    cAudioDevice() = default;
    ~cAudioDevice();
    cAudioDevice(const cAudioDevice&) = delete;
    cAudioDevice& operator=(const cAudioDevice&) = delete;

    // Opens the default output at rate (the device converts when it runs at
    // another rate) with blocks of about blockFrames and starts it. render is
    // called on the audio thread until Close. On failure error holds the
    // platform's text.
    eOpenError Open(int rate, int blockFrames, RenderFn render, std::string& error);
    void Close();
    bool IsOpen() const { return m_nDevice != 0; }

private:
    static void Callback(void* self, unsigned char* stream, int bytes);

    unsigned m_nDevice = 0;
    bool m_bSubsystem = false;
    RenderFn m_Render;
};
