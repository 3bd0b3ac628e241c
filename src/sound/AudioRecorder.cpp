#include "sound/AudioRecorder.h"

#include <algorithm>
#include <vector>

#include "core/Clock.h"
#include "sound/Mixer.h"

cAudioRecorder::cAudioRecorder(cMixer& mixer, cClock& clock) : m_Mixer(mixer), m_Clock(clock) {}

cAudioRecorder::~cAudioRecorder() { Finish(); }

bool cAudioRecorder::Start(const std::string& hostPath) {
    std::lock_guard lock(m_Mutex);
    if (m_bStarted || !m_Writer.Open(hostPath, m_Mixer.Rate())) return false;
    m_bStarted = true;
    // The recording begins where the clock began, so frame times and sample
    // positions agree for the whole run.
    m_qwDone = 0;
    m_bStop = false;
    m_Thread = std::thread([this] { Run(); });
    return true;
}

uint64_t cAudioRecorder::ClockFrames() {
    return static_cast<uint64_t>(m_Clock.NowMs()) * static_cast<uint64_t>(m_Mixer.Rate()) / 1000u;
}

void cAudioRecorder::RenderTo(uint64_t target) {
    std::vector<float> buffer;
    while (m_qwDone < target) {
        // Blocks end on the mixer's block grid (or at the target), so where
        // blocks end does not depend on when this thread happened to run.
        const uint64_t gridEnd = (m_qwDone / cMixer::kBlockFrames + 1) * cMixer::kBlockFrames;
        const int frames = static_cast<int>(std::min(target, gridEnd) - m_qwDone);
        buffer.resize(static_cast<size_t>(frames) * 2);
        m_Mixer.RenderSettled(buffer.data(), frames);
        m_Writer.Append(buffer.data(), static_cast<size_t>(frames));
        m_qwDone += static_cast<uint64_t>(frames);
    }
}

void cAudioRecorder::Run() {
    while (!m_bStop) {
        {
            std::lock_guard lock(m_Mutex);
            const uint64_t now = ClockFrames();
            RenderTo(now - now % cMixer::kBlockFrames);
        }
        m_Clock.SleepMs(1);
    }
}

void cAudioRecorder::CatchUp() {
    std::lock_guard lock(m_Mutex);
    if (m_bStarted) RenderTo(ClockFrames());
}

bool cAudioRecorder::Finish() {
    m_bStop = true;
    if (m_Thread.joinable()) m_Thread.join();
    std::lock_guard lock(m_Mutex);
    if (!m_bStarted) return true;
    RenderTo(ClockFrames());
    m_bStarted = false;
    return m_Writer.Finish();
}

uint64_t cAudioRecorder::Frames() const {
    std::lock_guard lock(m_Mutex);
    return m_qwDone;
}
