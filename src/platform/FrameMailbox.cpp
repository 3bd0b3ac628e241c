/*
 * One mutex guards a single frame buffer and its "new" flag. Submit overwrites both, TakeIfNew
 * clears the flag after copying, and CopyLatest leaves the flag alone, so a screenshot never keeps
 * a pending frame from being shown.
 */
#include "platform/FrameMailbox.h"

void cFrameMailbox::Submit(const uint32_t* argb) {
    std::lock_guard lock(m_Mutex);
    m_Frame.assign(argb, argb + kWidth * kHeight);
    m_bNew = true;
}

bool cFrameMailbox::TakeIfNew(std::vector<uint32_t>& out) {
    std::lock_guard lock(m_Mutex);
    if (!m_bNew) return false;
    out = m_Frame;
    m_bNew = false;
    return true;
}

bool cFrameMailbox::CopyLatest(std::vector<uint32_t>& out) {
    std::lock_guard lock(m_Mutex);
    if (m_Frame.empty()) return false;
    out = m_Frame;
    return true;
}
