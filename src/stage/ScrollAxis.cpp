/*
 * Keeps one scroll axis's view start inside its range, moving it by auto-scroll or by centring on
 * an object, and clamping after either.
 */
#include "stage/ScrollAxis.h"

#include <algorithm>

void cScrollAxis::Setup(int nView, int nSizeBlocks, int nOuterSetting) {
    m_nView = nView;
    m_nMargin = kMapMarginBlocks;
    m_nExtent = nSizeBlocks + 2 * kMapMarginBlocks;
    m_nStageMin = kMapMarginDots;
    // The stage spans from the margin to size plus margin blocks in dots. Example: 100 blocks give
    // 320 to 3520, an extent of 120 blocks, and an outer end of at least 3840.
    m_nStageMax = std::max(0, (nSizeBlocks + kMapMarginBlocks) * kBlockDots);
    m_dLow = m_nStageMin;
    m_nHigh = m_nStageMax;
    // An outer end inside the map would end objects that are still on it
    // (a stage that never set the extension stores 0).
    m_nOuter = std::max(nOuterSetting + 640, m_nExtent * kBlockDots);
    m_dAutoSpeed = 0;
    m_bAuto = false;
    m_bAtLimit = false;
    m_dPos = m_dLow;
}

void cScrollAxis::SetLimits(bool bLowOn, int nLowBlocks, bool bHighOn, int nHighBlocks) {
    m_dLow = bLowOn ? m_nStageMin + nLowBlocks * kBlockDots : m_nStageMin;
    // The high limit takes in the whole last block and never falls below the low limit.
    m_nHigh = bHighOn ? std::max<int>(int(m_dLow), m_nStageMin + nHighBlocks * kBlockDots + kBlockDots) : m_nStageMax;
}

void cScrollAxis::SetAutoScroll(bool bOn, int nSpeedTenths, int nSubSteps) {
    m_bAuto = bOn;
    m_dAutoSpeed = bOn && nSubSteps > 0 ? nSpeedTenths * 0.1 / nSubSteps : 0.0;
}

void cScrollAxis::Clamp() {
    if (m_dPos < m_dLow) {
        m_dPos = m_dLow;
        m_bAtLimit = true;
    } else if (m_dPos + m_nView >= m_nHigh) {
        // A range shorter than the view keeps the view at the low limit.
        m_dPos = std::max<double>(m_dLow, m_nHigh - m_nView);
        m_bAtLimit = true;
    } else {
        m_bAtLimit = false;
    }
}

void cScrollAxis::Advance() {
    m_dPos += m_bAuto ? m_dAutoSpeed : 0.0;
    Clamp();
}

void cScrollAxis::CentreOn(double dObjectPos, int nObjectSize) {
    m_dPos = dObjectPos - (m_nView / 2 - nObjectSize / 2);
    Clamp();
}
