/*
 * Runs a scene's per-state functions, one call per frame. When a scene leaves, the manager's
 * current kind is switched to the requested next one.
 */
#include "core/Scene.h"

#include "core/RangeFault.h"

void cScene::Frame() {
    if (m_nState == -1) {
        Enter();
        m_nState = 0;
    }
    // An out-of-range state is reported and reset to 0. If no states were filled in, the frame
    // does nothing.
    if (m_nState < 0 || m_nState >= static_cast<int>(m_lpfnState.size())) {
        ReportRangeFault(eRangeKind::Vector, m_nState, m_lpfnState.size(), sizeof(m_lpfnState[0]));
        m_nState = 0;
        if (m_lpfnState.empty()) return;
    }
    m_lpfnState[static_cast<size_t>(m_nState)]();
}

void cScene::FinishLeave() {
    m_Manager.m_nPrevScene = m_nKind;
    m_Manager.m_nScene = m_Manager.m_nNextScene;
}
