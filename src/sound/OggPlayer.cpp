/*
 * Decodes Ogg Vorbis in blocks of kDecodeFrames frames and resamples them to the mixer's rate by
 * linear interpolation inside Mix, which runs under the mixer's lock. Load, Play, Stop and SetLoop
 * change the same state under that lock. The position is a whole-frame index into the decoded
 * look-ahead plus a 32-bit fraction. Each output frame advances it by a 32.32 step.
 */
#include "sound/OggPlayer.h"

#include <algorithm>

#include "core/Report.h"
#include "core/ShiftJis.h"
#include "platform/FileSystem.h"
#include "sound/Mixer.h"
#include "sound/VorbisDecoder.h"

namespace {
constexpr int kDecodeFrames = 1024;
// One source frame in 32.32 fixed point.
constexpr uint64_t kOne = uint64_t{1} << 32;
}  // namespace

cOggPlayer::cOggPlayer(cMixer& mixer) : m_Mixer(mixer) { m_Mixer.AddSource(this); }

cOggPlayer::~cOggPlayer() {
    // Removed first, so the mixer no longer calls Mix for this player.
    m_Mixer.RemoveSource(this);
    // Declared before the lock, so the decoder is destroyed after the lock is released.
    std::unique_ptr<cVorbisDecoder> old;
    std::lock_guard lock(m_Mixer.Mutex());
    old = std::move(m_pDecoder);
}

bool cOggPlayer::Load(const std::string& storedPath) {
    // Reading and opening happen outside the mixer's lock; only the swap is
    // inside, so loading never holds up the sound.
    std::vector<uint8_t> bytes;
    auto decoder = std::make_unique<cVorbisDecoder>();
    std::string error;
    const bool ok = ReadWholeFile(storedPath, bytes) && decoder->Open(std::move(bytes), error);
    if (!ok) decoder.reset();
    if (!ok && !error.empty()) Report("%s : %s", SjisForDisplay(storedPath).c_str(), error.c_str());
    {
        std::lock_guard lock(m_Mixer.Mutex());
        std::swap(decoder, m_pDecoder);
        m_bPlaying = false;
        m_nPendingFrames = m_nRead = 0;
        m_qwFraction = 0;
        // The step is the decoder rate over the mixer rate: 48000 into 44100 gives about 1.088
        // times kOne, so each output frame moves about 1.088 source frames.
        if (m_pDecoder)
            m_qwStep = (static_cast<uint64_t>(m_pDecoder->Rate()) << 32) / static_cast<uint64_t>(m_Mixer.Rate());
    }
    return ok;  // the old decoder goes here, outside the lock
}

void cOggPlayer::Play() {
    std::lock_guard lock(m_Mixer.Mutex());
    if (!m_pDecoder) return;
    // The loop count is refilled only when starting from a stop; resuming keeps the loops that are
    // left.
    if (!m_bPlaying) m_nLoopsLeft = m_nLoopCount;
    m_bPlaying = true;
}

void cOggPlayer::Stop() {
    std::lock_guard lock(m_Mixer.Mutex());
    m_bPlaying = false;
    m_nPendingFrames = m_nRead = 0;
    m_qwFraction = 0;
    if (m_pDecoder) m_pDecoder->Rewind();
}

void cOggPlayer::SetLoop(int32_t count) {
    std::lock_guard lock(m_Mixer.Mutex());
    // A negative count plays the file once.
    m_nLoopCount = std::max(count, 0);
    m_nLoopsLeft = m_nLoopCount;
}

bool cOggPlayer::IsPlaying() const {
    std::lock_guard lock(m_Mixer.Mutex());
    return m_bPlaying;
}

bool cOggPlayer::Refill() {
    // Keep the frame still needed for interpolation.
    const size_t keep = m_nPendingFrames - std::min(m_nRead, m_nPendingFrames);
    std::copy_n(m_afPending.begin() + static_cast<std::ptrdiff_t>(m_nRead * 2), keep * 2, m_afPending.begin());
    m_nPendingFrames = keep;
    m_nRead = 0;
    m_afPending.resize((keep + kDecodeFrames) * 2);
    int got = m_pDecoder->Read(m_afPending.data() + keep * 2, kDecodeFrames);
    // At the end, a loop rewinds and reads again at once, so the first frame follows the last one
    // within the same look-ahead; kLoopForever is never counted down.
    if (got == 0 && m_nLoopsLeft > 0) {
        if (m_nLoopsLeft != kLoopForever) --m_nLoopsLeft;
        // A stream with no samples at all must not spin here forever.
        if (m_pDecoder->Rewind()) got = m_pDecoder->Read(m_afPending.data() + keep * 2, kDecodeFrames);
    }
    m_nPendingFrames += static_cast<size_t>(got);
    return got > 0;
}

void cOggPlayer::Mix(float* out, int frames) {
    if (!m_bPlaying || !m_pDecoder) return;
    for (int i = 0; i < frames; ++i) {
        // Frames m_nRead and m_nRead + 1 are needed; at the very end the
        // last frame stands in for the next.
        while (m_nRead + 1 >= m_nPendingFrames) {
            // No more frames can be decoded, so Mix goes on with what is left, which may be a
            // single frame.
            if (!Refill()) break;
        }
        if (m_nRead >= m_nPendingFrames) {
            // Out of frames: playback ends and the decoder rewinds, so the next Play starts from
            // the beginning.
            m_bPlaying = false;
            m_nPendingFrames = m_nRead = 0;
            m_qwFraction = 0;
            m_pDecoder->Rewind();
            return;
        }
        const float* a = &m_afPending[m_nRead * 2];
        const float* b = m_nRead + 1 < m_nPendingFrames ? a + 2 : a;
        const float t = static_cast<float>(m_qwFraction) * (1.0f / static_cast<float>(kOne));
        out[2 * i] += a[0] + (b[0] - a[0]) * t;
        out[2 * i + 1] += a[1] + (b[1] - a[1]) * t;
        m_qwFraction += m_qwStep;
        // Whole frames carried out of the fraction advance the read index.
        m_nRead += static_cast<size_t>(m_qwFraction >> 32);
        m_qwFraction &= kOne - 1;
    }
}
