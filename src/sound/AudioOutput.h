#pragma once
// Where the mixer's sound goes: the audio device, a WAV recording on the
// game clock (headless runs), or nowhere (muted, or headless without a
// recording). "Open" is the sound device's start-up: only a device that
// cannot be opened fails it.
#include <memory>
#include <string>

class cAudioDevice;
class cAudioRecorder;
class cMixer;

struct sAudioSettings {
    bool bMute = false;         // no output at all; everything else runs
    bool bHeadless = false;     // no device: silent, or recorded when szRecordPath is set
    std::string szRecordPath;   // headless: the WAV file to record into (a host path)
};

class cAudioOutput {
public:
    explicit cAudioOutput(cMixer& mixer);
    ~cAudioOutput();

    // Writes the failure's report lines and returns false when the device
    // (or the recording file) cannot be opened.
    bool Open(const sAudioSettings& settings);
    void Close();
    bool IsOpen() const { return m_bOpen; }
    bool Recording() const { return m_pRecorder != nullptr; }

    // Before a request changes the sound: a recording is brought up to the
    // clock, so the change is heard on the frame that asked for it.
    void SyncToClock();

private:
    cMixer& m_Mixer;
    bool m_bOpen = false;
    std::unique_ptr<cAudioDevice> m_pDevice;
    std::unique_ptr<cAudioRecorder> m_pRecorder;
};
