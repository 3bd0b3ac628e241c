#pragma once
// One axis of the 640 x 480 view onto the stage. An axis either follows the
// hero or scrolls by itself at a set speed; either way it stays inside its
// scroll range. Positions are dots of the runtime map, whose first 10
// blocks are margin.
#include <cstdint>

inline constexpr int kBlockDots = 32;
inline constexpr int kHalfBlockDots = kBlockDots / 2;  // the unit of most stored lengths
inline constexpr int kMapMarginBlocks = 10;
inline constexpr int kMapMarginDots = kMapMarginBlocks * kBlockDots;

class cScrollAxis {
public:
    double m_dPos = 0;       // view start
    bool m_bAtLimit = false; // the view touched a limit in its last update
    int m_nView = 0;         // 640 or 480
    double m_dLow = 0;       // lowest view start
    int m_nHigh = 0;         // highest view end
    int m_nStageMin = kMapMarginDots;
    int m_nStageMax = 0;
    int m_nMargin = kMapMarginBlocks;
    int m_nOuter = 0;        // outer end for the boundary test of objects leaving the map
    int m_nExtent = 0;       // size + 20 in blocks
    double m_dAutoSpeed = 0; // per sub-step
    bool m_bAuto = false;

    // nSizeBlocks: the stage's width or height; nOuterSetting: the stage's
    // outer extension for this axis.
    void Setup(int nView, int nSizeBlocks, int nOuterSetting);
    // The stage's scroll-limit switches and limits (in blocks from the stage start).
    void SetLimits(bool bLowOn, int nLowBlocks, bool bHighOn, int nHighBlocks);
    // Speed in tenths of a dot per frame, spread over nSubSteps sub-steps.
    void SetAutoScroll(bool bOn, int nSpeedTenths, int nSubSteps);

    // Keeps the view inside [m_dLow, m_nHigh - m_nView] and records whether
    // it touched a limit.
    void Clamp();
    // One sub-step of auto-scroll (nothing on a following axis but the clamp).
    void Advance();
    // Centres the view on an object of this position and size (integer half).
    void CentreOn(double dObjectPos, int nObjectSize);
    // What an object moving with the scroll moves per sub-step: the
    // auto-scroll speed, or nothing while the axis does not scroll or its
    // view rests at a limit.
    double SyncSpeed() const { return m_bAuto && !m_bAtLimit ? m_dAutoSpeed : 0.0; }
    // The view end.
    double End() const { return m_dPos + m_nView; }
};
