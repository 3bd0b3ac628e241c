#pragma once
// The queue from a MIDI stream device to its player's notification thread.
// It counts what it was given and what the thread has finished, so offline
// rendering can wait until the player has reacted.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

struct sMidiHeader;

struct sMidiNotice {
    enum eKind { PositionCallback, BufferDone, Quit } kind = Quit;
    uint32_t nGeneration = 0;  // the stream's stop count when the event was played
    uint32_t dwEvent = 0;      // the event word of a flagged event
    const sMidiHeader* pHeader = nullptr;
};

class cMidiNoticeQueue {
public:
    void Post(const sMidiNotice& notice);
    // Blocks until there is a notice.
    sMidiNotice Take();
    // The thread finished the notice it took last.
    void Handled();
    // Everything posted has been handled (Quit does not count).
    bool Idle() const;

private:
    mutable std::mutex m_Mutex;
    std::condition_variable m_Posted;
    std::deque<sMidiNotice> m_Notices;
    uint64_t m_qwPosted = 0;
    uint64_t m_qwHandled = 0;
};
