/*
 * A mutex-guarded deque with a condition variable. Post appends and wakes one taker, Take blocks
 * for the oldest notice, and counts of posted and handled notices let Idle tell when the taker has
 * caught up.
 */
#include "sound/MidiNotices.h"

void cMidiNoticeQueue::Post(const sMidiNotice& notice) {
    {
        std::lock_guard lock(m_Mutex);
        m_Notices.push_back(notice);
        if (notice.kind != sMidiNotice::Quit) ++m_qwPosted;
    }
    m_Posted.notify_one();
}

sMidiNotice cMidiNoticeQueue::Take() {
    std::unique_lock lock(m_Mutex);
    m_Posted.wait(lock, [this] { return !m_Notices.empty(); });
    sMidiNotice notice = m_Notices.front();
    m_Notices.pop_front();
    return notice;
}

void cMidiNoticeQueue::Handled() {
    std::lock_guard lock(m_Mutex);
    ++m_qwHandled;
}

bool cMidiNoticeQueue::Idle() const {
    std::lock_guard lock(m_Mutex);
    return m_qwHandled == m_qwPosted;
}
