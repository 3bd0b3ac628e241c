/*
 * Lists the fields each user record stores, in registration order, and pulls option values and
 * window positions back into range.
 */
#include "data/UserRecords.h"

#include <algorithm>

void cOption::RegisterFields(cFieldDeclarations& decl, int) {
    T4_FIELD(decl, m_nHbtNo);
    T4_FIELD(decl, m_bBgm);
    T4_FIELD(decl, m_nSeVolume);
    T4_FIELD(decl, m_nRankingMode);
    T4_STRING(decl, m_szRankingName);
}

void cOption::ClampValues() {
    // Each value goes to the nearer end of its range: a colour set of 30 becomes 23, and a volume
    // of -2 becomes 0.
    m_nHbtNo = std::clamp(m_nHbtNo, 0, 23);
    m_bBgm = std::clamp(m_bBgm, 0, 1);
    m_nSeVolume = std::clamp(m_nSeVolume, 0, 10);
    m_nRankingMode = std::clamp(m_nRankingMode, 0, 3);
}

void cBootChoice::RegisterFields(cFieldDeclarations& decl, int) {
    T4_FIELD(decl, m_bDirect3D);
    T4_FIELD(decl, m_bDontAsk);
}

void cWindowPlace::RegisterFields(cFieldDeclarations& decl, int) {
    T4_FIELD(decl, m_nX);
    T4_FIELD(decl, m_nY);
    T4_FIELD(decl, m_nWidth);
    T4_FIELD(decl, m_nHeight);
    T4_FIELD(decl, m_bMaximized);
}

void cWindowPlace::KeepOnDesktop(int nDesktopW, int nDesktopH, int nWindowW, int nWindowH) {
    // A placement saved on a larger or another desktop must not leave the
    // window where nobody can reach it.
    m_nX = std::clamp(m_nX, 0, std::max(0, nDesktopW - nWindowW));
    // std::max keeps each upper bound at 0 or more, as std::clamp needs lo <= hi. For example, a
    // 1024-wide window on an 800-wide desktop gives bound 0, so x becomes 0.
    m_nY = std::clamp(m_nY, 0, std::max(0, nDesktopH - nWindowH));
}
