#include "sound/AudioOutput.h"

#include "core/Clock.h"
#include "core/Report.h"
#include "platform/AudioDevice.h"
#include "sound/AudioRecorder.h"
#include "sound/Mixer.h"

namespace {
// About 12 ms at 44.1 kHz: sound effects feel immediate, and closing the
// device (which waits for about two blocks) stays quick.
constexpr int kDeviceBlockFrames = 512;
}  // namespace

cAudioOutput::cAudioOutput(cMixer& mixer) : m_Mixer(mixer) {}

cAudioOutput::~cAudioOutput() { Close(); }

// Opens one of three outputs. Muted opens nothing. Headless may start a recorder that renders the
// mixer on the game clock. Otherwise a device pulls blocks from the mixer through a callback. Open
// closes first, so reopening replaces the previous output. Close finishes any recording before
// dropping the device, and a failed finish is only reported.
bool cAudioOutput::Open(const sAudioSettings& settings) {
    Close();
    // Mute takes precedence over headless: no recorder is made even when a record path is set.
    if (settings.bMute) {
        m_bOpen = true;
        return true;
    }
    if (settings.bHeadless) {
        if (!settings.szRecordPath.empty()) {
            m_pRecorder = std::make_unique<cAudioRecorder>(m_Mixer, Clock());
            if (!m_pRecorder->Start(settings.szRecordPath)) {
                Report("the audio recording %s cannot be written", settings.szRecordPath.c_str());
                m_pRecorder.reset();
                // A failed recorder is dropped and m_bOpen stays false, so IsOpen and Recording
                // both report nothing open.
                return false;
            }
        }
        m_bOpen = true;
        return true;
    }
    m_pDevice = std::make_unique<cAudioDevice>();
    std::string error;
    const auto result = m_pDevice->Open(
        m_Mixer.Rate(), kDeviceBlockFrames, [this](float* out, int frames) { m_Mixer.Render(out, frames); }, error);
    if (result != cAudioDevice::eOpenError::None) {
        // The first line tells a subsystem failure apart from any other; the second adds the
        // device's own error text.
        Report(result == cAudioDevice::eOpenError::Subsystem ? "DIRECTSOUNDCREATE_ERR!" : "CREATESOUNDBUFFER_ERR!");
        Report("audio device : %s", error.c_str());
        m_pDevice.reset();
        return false;
    }
    m_bOpen = true;
    return true;
}

void cAudioOutput::Close() {
    if (m_pRecorder) {
        if (!m_pRecorder->Finish()) Report("the audio recording could not be completed");
        m_pRecorder.reset();
    }
    m_pDevice.reset();
    m_bOpen = false;
}

void cAudioOutput::SyncToClock() {
    // Without a recorder this does nothing.
    if (m_pRecorder) m_pRecorder->CatchUp();
}
