/*
 * Registers with the mixer as a source, loads one synthesizer from a soundfont list on first use,
 * and tracks the open MIDI streams. In each Mix call, due events are dispatched and the
 * synthesizer renders only up to the next pending event, so events land on exact frames.
 */
#include "sound/MidiOut.h"

#include <algorithm>

#include "core/Report.h"
#include "sound/MidiNotices.h"
#include "sound/MidiStream.h"
#include "sound/Mixer.h"
#include "sound/Synth.h"

cMidiOut::cMidiOut(cMixer& mixer) : m_Mixer(mixer) { m_Mixer.AddSource(this); }

// Every stream is closed before its device goes (their owners are).
cMidiOut::~cMidiOut() { m_Mixer.RemoveSource(this); }

void cMidiOut::SetSoundfonts(std::vector<std::string> hostPaths) {
    std::lock_guard lock(m_LoadMutex);
    m_aszSoundfont = std::move(hostPaths);
    m_bSynthTried = false;
}

bool cMidiOut::LoadSynth() {
    std::lock_guard load(m_LoadMutex);
    // Only the first call after SetSoundfonts tries to load; later calls report that outcome.
    if (m_bSynthTried) return HasSynth();
    m_bSynthTried = true;
    std::unique_ptr<cSynth> synth;
    for (const std::string& path : m_aszSoundfont) {
        std::string error;
        synth = cSynth::Create(m_Mixer.Rate(), path, error);
        if (synth) break;
        Report("MIDI : %s", error.c_str());
    }
    if (!synth) {
        Report("MIDI : no General MIDI soundfont found; MIDI music is silent (--soundfont FILE or T4_SOUNDFONT names one)");
        return false;
    }
    // HasSynth reads the pointer under this same lock.
    std::lock_guard lock(m_Mixer.Mutex());
    m_pSynth = std::move(synth);
    return true;
}

bool cMidiOut::HasSynth() const {
    std::lock_guard lock(m_Mixer.Mutex());
    return m_pSynth != nullptr;
}

std::unique_ptr<cMidiStream> cMidiOut::OpenStream(std::shared_ptr<cMidiNoticeQueue> notices) {
    LoadSynth();
    auto stream = std::make_unique<cMidiStream>(*this, std::move(notices));
    std::lock_guard lock(m_Mixer.Mutex());
    m_apStream.push_back(stream.get());
    return stream;
}

void cMidiOut::Detach(cMidiStream* stream) { std::erase(m_apStream, stream); }

bool cMidiOut::Settled() const {
    // The result is true when every stream's notices have been handled, or when there are no
    // streams.
    return std::all_of(m_apStream.begin(), m_apStream.end(),
                       [](const cMidiStream* stream) { return stream->m_pNotices->Idle(); });
}

void cMidiOut::Mix(float* out, int frames) {
    cSynth* synth = m_pSynth.get();
    // With streams but no synthesizer, events are still dispatched and stream clocks still
    // advance, so silent MIDI keeps time.
    if (!synth && m_apStream.empty()) return;
    if (synth && m_afRender.size() < static_cast<size_t>(frames) * 2) m_afRender.resize(static_cast<size_t>(frames) * 2);
    int done = 0;
    while (done < frames) {
        // Every event due now is sent, then the synthesizer runs up to the
        // next event of any stream.
        uint64_t chunk = static_cast<uint64_t>(frames - done);
        for (cMidiStream* stream : m_apStream) {
            stream->DispatchDue(synth);
            if (stream->Running() && stream->PeekNext()) chunk = std::min(chunk, stream->FramesToNext());
        }
        // At least one frame is rendered per pass, so the loop always advances. For one stream
        // with events 100 and 300 frames ahead in a 512-frame block, it renders 100, 200, then
        // 212.
        const int n = static_cast<int>(std::max<uint64_t>(chunk, 1));
        if (synth) {
            synth->Render(m_afRender.data(), n);
            float* target = out + static_cast<size_t>(done) * 2;
            // The output is added to what is already in out, as interleaved stereo with two floats
            // per frame.
            for (int i = 0; i < n * 2; ++i) target[i] += m_afRender[static_cast<size_t>(i)];
        }
        // Only running streams advance, so a paused stream resumes at the frame where it stopped.
        for (cMidiStream* stream : m_apStream)
            if (stream->Running()) stream->m_qwStreamFrames += static_cast<uint64_t>(n);
        done += n;
    }
}
