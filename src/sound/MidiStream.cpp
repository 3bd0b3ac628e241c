/*
 * Plays queued stream buffers into the synthesizer, timed to the sample frame. A caller prepares a
 * header, queues it with Out and starts the stream with Restart. The private dispatch calls then
 * run under the mixer's lock: AddTicks turns each event's tick delta into a due frame, and
 * DispatchDue plays every event whose frame the stream clock has reached. Emptied buffers and
 * callback-flagged events go back as notices tagged with the current generation, which Stop, Reset
 * and Close advance. Every public call takes the mixer's lock.
 */
#include "sound/MidiStream.h"

#include "sound/MidiNotices.h"
#include "sound/MidiOut.h"
#include "sound/Mixer.h"
#include "sound/Synth.h"

namespace {
// A delta of up to 2^32 ticks times the rate times the tempo can pass 64 bits, so AddTicks takes
// its sum in 128 bits.
__extension__ typedef unsigned __int128 uint128;
// Microseconds per quarter note before any tempo event, which is 120 beats a minute; Rewind puts
// it back.
constexpr uint32_t kDefaultTempo = 500000;
}  // namespace

// Text for the log; any code outside the enum gives "unknown error".
const char* cMidiStream::ErrorText(int result) {
    switch (result) {
    case MMSYSERR_NOERROR: return "no error";
    case MMSYSERR_INVALHANDLE: return "the stream is closed";
    case MMSYSERR_INVALPARAM: return "invalid parameter";
    case MIDIERR_UNPREPARED: return "the buffer is not prepared";
    case MIDIERR_STILLPLAYING: return "the buffer is still queued";
    default: return "unknown error";
    }
}

cMidiStream::cMidiStream(cMidiOut& out, std::shared_ptr<cMidiNoticeQueue> notices)
    : m_Out(out), m_pNotices(std::move(notices)) {
    // Sets the denominator for the default 96 ticks per quarter note; the stream starts open, so
    // this call cannot fail.
    SetTimeDivision(m_dwDivision);
}

cMidiStream::~cMidiStream() { Close(); }

int cMidiStream::SetTimeDivision(uint32_t division) {
    std::lock_guard lock(m_Out.Mixer().Mutex());
    if (!m_bOpen) return MMSYSERR_INVALHANDLE;
    // Quarter-note divisions: a tick is tempo / (division * 10^6) seconds.
    // SMPTE: a tick is 1 / (fps * ticks per frame) seconds, 29 meaning 29.97.
    if (division & 0x8000) {
        // The high byte holds minus the frame rate as a signed byte: 0xE728 gives 25 fps and 40
        // ticks per frame, so m_qwDen is 1000.
        const int fps = -static_cast<int8_t>(division >> 8);
        const uint32_t ticksPerFrame = division & 0xFF;
        if ((fps != 24 && fps != 25 && fps != 29 && fps != 30) || ticksPerFrame == 0) return MMSYSERR_INVALPARAM;
        // For 29 the denominator is 30000 and AddTicks multiplies by 1001, giving 1001/30000
        // seconds per frame.
        m_qwDen = (fps == 29 ? 30000u : static_cast<uint64_t>(fps)) * ticksPerFrame;
    } else {
        if (division == 0) return MMSYSERR_INVALPARAM;
        m_qwDen = static_cast<uint64_t>(division) * 1000000u;
    }
    // Stored only after the checks, so a rejected division leaves the previous one in force.
    m_dwDivision = division;
    return MMSYSERR_NOERROR;
}

// Moves the exact event time on by delta ticks at the current tempo. Example: rate 44100, tempo
// 500000, division 96 and delta 1 give a total of 22,050,000,000 against m_qwDen 96,000,000. That
// is 229 whole frames with a remainder of 66,000,000; the remainder is at least half, so the event
// is due one frame later.
void cMidiStream::AddTicks(uint32_t delta) {
    const uint64_t rate = static_cast<uint64_t>(m_Out.Mixer().Rate());
    uint64_t framesPerDen;  // numerator of one tick in frames
    if (m_dwDivision & 0x8000) {
        const int fps = -static_cast<int8_t>(m_dwDivision >> 8);
        framesPerDen = rate * (fps == 29 ? 1001u : 1u);
    } else {
        framesPerDen = rate * m_dwTempo;
    }
    // The remainder carries over, so rounding does not build up over a long song.
    const uint128 total = static_cast<uint128>(m_qwEventRemainder) + static_cast<uint128>(delta) * framesPerDen;
    m_qwEventFrame += static_cast<uint64_t>(total / m_qwDen);
    m_qwEventRemainder = static_cast<uint64_t>(total % m_qwDen);
    // Played on the frame nearest to its exact time.
    m_qwDueFrame = m_qwEventFrame + (m_qwEventRemainder * 2 >= m_qwDen ? 1 : 0);
}

int cMidiStream::Prepare(sMidiHeader& header) {
    std::lock_guard lock(m_Out.Mixer().Mutex());
    if (!m_bOpen) return MMSYSERR_INVALHANDLE;
    // A buffer must have room and may not claim more bytes than it holds.
    if (header.data.empty() || header.dwBytesRecorded > header.data.size()) return MMSYSERR_INVALPARAM;
    header.dwFlags |= MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

int cMidiStream::Unprepare(sMidiHeader& header) {
    std::lock_guard lock(m_Out.Mixer().Mutex());
    // Unprepare does not check m_bOpen, so a header can still be released after Close.
    if (header.dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
    header.dwFlags &= ~MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

int cMidiStream::Out(sMidiHeader& header) {
    std::lock_guard lock(m_Out.Mixer().Mutex());
    if (!m_bOpen) return MMSYSERR_INVALHANDLE;
    if (!(header.dwFlags & MHDR_PREPARED)) return MIDIERR_UNPREPARED;
    if (header.dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
    if (header.dwBytesRecorded > header.data.size()) return MMSYSERR_INVALPARAM;
    if (m_apQueue.empty() && m_qwEventFrame < m_qwStreamFrames) {
        // The stream ran dry: its events go on from now, not all at once.
        m_qwEventFrame = m_qwStreamFrames;
        m_qwEventRemainder = 0;
    }
    // The stream keeps only a pointer: the header must stay alive and unchanged until its done
    // notice arrives.
    header.dwFlags = (header.dwFlags | MHDR_INQUEUE) & ~MHDR_DONE;
    m_apQueue.push_back(&header);
    return MMSYSERR_NOERROR;
}

bool cMidiStream::IsQueued(const sMidiHeader& header) const {
    std::lock_guard lock(m_Out.Mixer().Mutex());
    return (header.dwFlags & MHDR_INQUEUE) != 0;
}

int cMidiStream::Restart() {
    std::lock_guard lock(m_Out.Mixer().Mutex());
    if (!m_bOpen) return MMSYSERR_INVALHANDLE;
    m_bRunning = true;
    return MMSYSERR_NOERROR;
}

int cMidiStream::Pause() {
    std::lock_guard lock(m_Out.Mixer().Mutex());
    if (!m_bOpen) return MMSYSERR_INVALHANDLE;
    // A paused song must not hold its notes.
    if (m_bRunning && m_Out.m_pSynth) m_Out.m_pSynth->AllNotesOff();
    m_bRunning = false;
    return MMSYSERR_NOERROR;
}

int cMidiStream::Stop() {
    std::lock_guard lock(m_Out.Mixer().Mutex());
    return StopLocked(false);
}

int cMidiStream::Reset() {
    std::lock_guard lock(m_Out.Mixer().Mutex());
    return StopLocked(true);
}

int cMidiStream::StopLocked(bool bReset) {
    if (!m_bOpen) return MMSYSERR_INVALHANDLE;
    // Reset cuts every note and resets the synthesizer; Stop only releases the sounding notes.
    if (cSynth* synth = m_Out.m_pSynth.get()) {
        if (bReset)
            synth->Reset();
        else
            synth->AllNotesOff();
    }
    while (!m_apQueue.empty()) FinishHeader();
    m_bRunning = false;
    // The stream clock and tempo go back to zero and the default; the time division stays.
    Rewind();
    // Raised only after the queued buffers are returned, so their done notices carry the
    // generation from before the stop.
    ++m_nGeneration;
    return MMSYSERR_NOERROR;
}

void cMidiStream::Rewind() {
    m_nOffset = 0;
    m_dwTempo = kDefaultTempo;
    m_qwStreamFrames = 0;
    m_qwEventFrame = 0;
    m_qwEventRemainder = 0;
    m_qwDueFrame = 0;
    m_bDuePending = false;
}

int cMidiStream::Close() {
    std::lock_guard lock(m_Out.Mixer().Mutex());
    if (!m_bOpen) return MMSYSERR_INVALHANDLE;
    // Every queued buffer is returned before the stream leaves the device.
    StopLocked(true);
    m_bOpen = false;
    m_Out.Detach(this);
    return MMSYSERR_NOERROR;
}

uint32_t cMidiStream::Generation() const {
    std::lock_guard lock(m_Out.Mixer().Mutex());
    return m_nGeneration;
}

void cMidiStream::FinishHeader() { PostDone(ReturnHeader()); }

// Precondition: the queue is not empty. The next buffer starts at its first event, whose delta has
// not been counted yet.
sMidiHeader* cMidiStream::ReturnHeader() {
    sMidiHeader* header = m_apQueue.front();
    m_apQueue.pop_front();
    m_nOffset = 0;
    m_bDuePending = false;
    header->dwFlags = (header->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
    return header;
}

void cMidiStream::PostDone(sMidiHeader* header) {
    sMidiNotice notice;
    notice.kind = sMidiNotice::BufferDone;
    notice.nGeneration = m_nGeneration;
    notice.pHeader = header;
    m_pNotices->Post(notice);
}

// Finds the next whole event and finishes any buffer with fewer than 12 bytes left; for example, a
// 30-byte buffer is finished once the offset passes 18. An event's delta is added the first time
// it is seen. m_bDuePending keeps the delta from being added again while the event waits for its
// frame.
bool cMidiStream::PeekNext() {
    while (!m_apQueue.empty()) {
        const sMidiHeader& header = *m_apQueue.front();
        if (header.dwBytesRecorded < kMidiShortEventSize ||
            m_nOffset > header.dwBytesRecorded - kMidiShortEventSize) {
            FinishHeader();
            continue;
        }
        if (!m_bDuePending) {
            AddTicks(GetMidiDword(header.data, m_nOffset));
            m_bDuePending = true;
        }
        return true;
    }
    return false;
}

// Plays every event whose due frame the stream clock has reached, so events on the same frame play
// together. It stops when the stream stops or runs out of buffers.
void cMidiStream::DispatchDue(cSynth* synth) {
    while (Running() && PeekNext() && m_qwDueFrame <= m_qwStreamFrames) PlayEvent(synth);
}

void cMidiStream::PlayEvent(cSynth* synth) {
    sMidiHeader& header = *m_apQueue.front();
    // Each event holds its delta at +0, the stream id at +4 and the event word at +8; long data
    // starts at +12.
    const uint32_t word = GetMidiDword(header.data, m_nOffset + 8);
    uint32_t size = kMidiShortEventSize;
    if (word & MEVT_F_LONG) {
        const uint32_t length = MevtEventParm(word);
        // A length of 5 is padded to 8, which gives a 20-byte event.
        size = MidiLongEventSize(length);
        if (size > header.dwBytesRecorded - m_nOffset) {
            // A long event that runs past the buffer: the rest is unusable.
            FinishHeader();
            return;
        }
        if (synth) synth->SystemExclusive(header.data.data() + m_nOffset + 12, length);
    } else if (MevtEventType(word) == MEVT_SHORTMSG) {
        // System messages are not played: 0xFF would be a reset, and the End
        // of Track of a song is sent as one.
        const uint8_t status = static_cast<uint8_t>(word & 0xFF);
        if (synth && status >= 0x80 && status < 0xF0)
            synth->ShortMessage(status, static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16));
    } else if (MevtEventType(word) == MEVT_TEMPO) {
        // The new tempo applies to the deltas of the events that follow.
        m_dwTempo = MevtEventParm(word);
    }
    // Tempo, NOP and other event types only move past their 12 bytes.
    m_nOffset += size;
    // The delta of the following event has not been added yet.
    m_bDuePending = false;

    // A finished buffer is marked done before its last event is announced,
    // so the player may refill it at once.
    sMidiHeader* finished = header.dwBytesRecorded - m_nOffset < kMidiShortEventSize ? ReturnHeader() : nullptr;
    if (word & MEVT_F_CALLBACK) {
        sMidiNotice notice;
        notice.kind = sMidiNotice::PositionCallback;
        notice.nGeneration = m_nGeneration;
        notice.dwEvent = word;
        // Points at the buffer even when it has just been returned as finished; this callback
        // notice is posted before the done notice.
        notice.pHeader = &header;
        m_pNotices->Post(notice);
    }
    if (finished) PostDone(finished);
}
