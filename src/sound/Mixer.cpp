/*
 * Sums every playing voice and every source into stereo float, one render at a time under the
 * mixer's lock, and counts the frames rendered. RenderSettled splits offline rendering into
 * blocks. After each block it waits until every source reports that it is settled.
 */
#include "sound/Mixer.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "sound/MixerSource.h"
#include "sound/SoundBuffer.h"

cMixer::cMixer(int rate) : m_nRate(rate) {}

cMixer::~cMixer() = default;

void cMixer::Render(float* out, int frames) {
    // The output is cleared before the lock is taken, so clearing does not hold up other threads.
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    std::lock_guard lock(m_Mutex);
    for (cSoundBuffer* voice : m_apVoice)
        if (voice->m_bPlaying) voice->MixInto(out, frames, m_nRate);
    for (cMixerSource* source : m_apSource) source->Mix(out, frames);
    // Clipping happens only after all voices and sources have been summed.
    for (float* sample = out; sample != out + static_cast<size_t>(frames) * 2; ++sample)
        *sample = std::clamp(*sample, -1.0f, 1.0f);
    m_qwFrames += static_cast<uint64_t>(frames);
}

void cMixer::RenderSettled(float* out, int frames) {
    while (frames > 0) {
        const int block = std::min(frames, kBlockFrames);
        Render(out, block);
        // The wait comes after each block, so the next block hears the work a source asked for
        // during this one.
        WaitSourcesSettled();
        out += static_cast<size_t>(block) * 2;
        frames -= block;
    }
}

uint64_t cMixer::FramesRendered() const {
    std::lock_guard lock(m_Mutex);
    return m_qwFrames;
}

bool cMixer::SourcesSettled() {
    std::lock_guard lock(m_Mutex);
    return std::all_of(m_apSource.begin(), m_apSource.end(), [](cMixerSource* s) { return s->Settled(); });
}

void cMixer::WaitSourcesSettled() {
    // A source that never settles (a stuck thread) must not hang the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!SourcesSettled() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
}

void cMixer::AddSource(cMixerSource* source) {
    std::lock_guard lock(m_Mutex);
    m_apSource.push_back(source);
}

void cMixer::RemoveSource(cMixerSource* source) {
    std::lock_guard lock(m_Mutex);
    std::erase(m_apSource, source);
}

void cMixer::AddVoice(cSoundBuffer* voice) { m_apVoice.push_back(voice); }

void cMixer::RemoveVoice(cSoundBuffer* voice) { std::erase(m_apVoice, voice); }
