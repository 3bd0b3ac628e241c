/*
 * Plays one sound's shared samples into the mixer's stereo float buffer, resampling through a
 * 32.32 fixed-point position. The constructor and destructor register and unregister the voice
 * with the mixer under the mixer's lock. Every setter takes that same lock, so no change can race
 * MixInto, which runs with the lock already held. On each MixInto call, volume and pan become left
 * and right gains. The step per output frame comes from the voice's frequency, or else from the
 * sound's own rate.
 */
#include "sound/SoundBuffer.h"

#include <algorithm>

#include "sound/Mixer.h"
#include "sound/Volume.h"

namespace {
// The top 32 bits of a position are the frame index and the low 32 bits are the fraction; kOne is
// one whole frame.
constexpr int kFractionBits = 32;
constexpr uint64_t kOne = uint64_t{1} << kFractionBits;
// Turns the fraction bits into 0..1 for interpolation.
constexpr float kFractionScale = 1.0f / static_cast<float>(kOne);
}  // namespace

cSoundBuffer::cSoundBuffer(cMixer& mixer, std::shared_ptr<const sSampleData> data)
    : m_Mixer(mixer), m_pData(std::move(data)) {
    std::lock_guard lock(m_Mixer.Mutex());
    m_Mixer.AddVoice(this);
}

cSoundBuffer::~cSoundBuffer() {
    std::lock_guard lock(m_Mixer.Mutex());
    m_Mixer.RemoveVoice(this);
}

// The lock is taken only after the copy exists, because the copy's constructor locks the same
// mutex to register itself.
std::unique_ptr<cSoundBuffer> cSoundBuffer::Duplicate() const {
    auto copy = std::make_unique<cSoundBuffer>(m_Mixer, m_pData);
    std::lock_guard lock(m_Mixer.Mutex());
    copy->m_nVolume = m_nVolume;
    copy->m_nPan = m_nPan;
    copy->m_nFrequency = m_nFrequency;
    return copy;
}

void cSoundBuffer::Play(bool bLoop) {
    std::lock_guard lock(m_Mixer.Mutex());
    m_bLoop = bLoop;
    // A voice starts only if a frame is left at its position, so an empty sound, or one left at
    // its end, stays stopped until it is rewound.
    m_bPlaying = m_pData->Frames() > 0 && (m_qwPos >> kFractionBits) < m_pData->Frames();
}

void cSoundBuffer::Stop() {
    std::lock_guard lock(m_Mixer.Mutex());
    m_bPlaying = false;
}

void cSoundBuffer::SetCurrentPosition(uint64_t frame) {
    std::lock_guard lock(m_Mixer.Mutex());
    // The frame is clamped to the length before the shift. A position at the end stops the voice.
    m_qwPos = std::min<uint64_t>(frame, m_pData->Frames()) << kFractionBits;
    if ((m_qwPos >> kFractionBits) >= m_pData->Frames()) m_bPlaying = false;
}

bool cSoundBuffer::IsPlaying() const {
    std::lock_guard lock(m_Mixer.Mutex());
    return m_bPlaying;
}

void cSoundBuffer::SetVolume(int32_t volume) {
    std::lock_guard lock(m_Mixer.Mutex());
    m_nVolume = ClampVolume(volume);
}

int32_t cSoundBuffer::Volume() const {
    std::lock_guard lock(m_Mixer.Mutex());
    return m_nVolume;
}

void cSoundBuffer::SetPan(int32_t pan) {
    std::lock_guard lock(m_Mixer.Mutex());
    m_nPan = std::clamp(pan, -10000, 10000);
}

void cSoundBuffer::SetFrequency(uint32_t hz) {
    std::lock_guard lock(m_Mixer.Mutex());
    m_nFrequency = hz;
}

void cSoundBuffer::MixInto(float* out, int frames, int mixerRate) {
    const sSampleData& data = *m_pData;
    const uint64_t length = data.Frames();
    const float* in = data.samples.data();
    const sStereoGain gain = StereoGain(m_nVolume, m_nPan);
    const uint64_t rate = m_nFrequency != 0 ? m_nFrequency : static_cast<uint64_t>(data.nRate);
    // Source frames per output frame, in 32.32; a 22050 Hz sound in a 44100 Hz mixer gives
    // 0x80000000, half a frame, so each source frame feeds two output frames.
    const uint64_t step = (rate << kFractionBits) / static_cast<uint64_t>(mixerRate);
    const bool stereo = data.nChannels == 2;

    for (int i = 0; i < frames; ++i) {
        uint64_t index = m_qwPos >> kFractionBits;
        // Past the end, a one-shot voice or an empty sound stops and parks at the end. A looping
        // voice moves back by one length and keeps its fraction.
        if (index >= length) {
            if (!m_bLoop || length == 0) {
                m_bPlaying = false;
                m_qwPos = length << kFractionBits;
                return;
            }
            m_qwPos -= length << kFractionBits;
            index = m_qwPos >> kFractionBits;
        }
        // Linear interpolation; the frame after the last is the first again
        // when looping, else the last itself.
        const uint64_t nextIndex = index + 1 < length ? index + 1 : (m_bLoop ? 0 : index);
        // How far the position lies from index towards nextIndex, from 0 up to just under 1.
        const float t = static_cast<float>(m_qwPos & (kOne - 1)) * kFractionScale;
        float left, right;
        if (stereo) {
            const float* a = in + index * 2;
            const float* b = in + nextIndex * 2;
            left = a[0] + (b[0] - a[0]) * t;
            right = a[1] + (b[1] - a[1]) * t;
        } else {
            left = right = in[index] + (in[nextIndex] - in[index]) * t;
        }
        // Adds rather than overwrites, so all voices sum into the same buffer.
        out[2 * i] += left * gain.left;
        out[2 * i + 1] += right * gain.right;
        m_qwPos += step;
    }
}
