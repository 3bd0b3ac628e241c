#pragma once
// One MIDI stream on the output device, driven like the classic stream
// output: buffers of stream events are prepared and queued, the stream is
// restarted, paused and stopped, and an event with the callback flag sends
// a notice to the player's thread when it has been played. Stopping and
// resetting return every queued buffer. Every call is safe from any thread.
#include <cstdint>
#include <deque>
#include <memory>

#include "sound/MidiStreamFormat.h"

class cMidiNoticeQueue;
class cMidiOut;
class cSynth;

class cMidiStream {
public:
    enum eResult : int {
        MMSYSERR_NOERROR = 0,
        MMSYSERR_INVALHANDLE = 5,
        MMSYSERR_INVALPARAM = 11,
        MIDIERR_UNPREPARED = 64,
        MIDIERR_STILLPLAYING = 65,
    };
    static const char* ErrorText(int result);

    cMidiStream(cMidiOut& out, std::shared_ptr<cMidiNoticeQueue> notices);
    ~cMidiStream();
    cMidiStream(const cMidiStream&) = delete;
    cMidiStream& operator=(const cMidiStream&) = delete;

    // Ticks per quarter note, or an SMPTE division (bit 15 set).
    int SetTimeDivision(uint32_t division);
    int Prepare(sMidiHeader& header);
    int Unprepare(sMidiHeader& header);
    int Out(sMidiHeader& header);
    bool IsQueued(const sMidiHeader& header) const;
    int Restart();
    int Pause();
    // Releases the notes, returns the queued buffers, rewinds the stream
    // time and the tempo.
    int Stop();
    // Stop with every note cut and the controllers reset.
    int Reset();
    // Resets and leaves the device; every later call fails.
    int Close();

    // Counts Stop and Reset: a notice of an older generation was played
    // before the stream was last stopped.
    uint32_t Generation() const;

private:
    friend class cMidiOut;
    // All below run with the mixer's lock held.
    bool Running() const { return m_bOpen && m_bRunning; }
    bool PeekNext();
    void DispatchDue(cSynth* synth);
    void PlayEvent(cSynth* synth);
    void FinishHeader();
    sMidiHeader* ReturnHeader();
    void PostDone(sMidiHeader* header);
    void AddTicks(uint32_t delta);
    void Rewind();
    int StopLocked(bool bReset);
    uint64_t FramesToNext() const { return m_qwDueFrame > m_qwStreamFrames ? m_qwDueFrame - m_qwStreamFrames : 0; }

    cMidiOut& m_Out;
    std::shared_ptr<cMidiNoticeQueue> m_pNotices;
    bool m_bOpen = true;
    bool m_bRunning = false;
    uint32_t m_nGeneration = 0;

    std::deque<sMidiHeader*> m_apQueue;
    uint32_t m_nOffset = 0;  // of the next event in the first queued buffer

    // Time: the stream runs m_qwStreamFrames while playing. Event times are
    // kept exactly as whole frames plus a remainder in 1/m_qwDen frames.
    uint32_t m_dwDivision = 96;
    uint32_t m_dwTempo = 500000;
    uint64_t m_qwDen = 1;
    uint64_t m_qwStreamFrames = 0;
    uint64_t m_qwEventFrame = 0;
    uint64_t m_qwEventRemainder = 0;
    uint64_t m_qwDueFrame = 0;
    bool m_bDuePending = false;
};
