#pragma once
// The small user files under "user_data\": options, the start-up choice of
// the drawing back end, and the window placement.
#include <cstdint>
#include <string>

#include "data/Record.h"

// "user_data\Option.dat": the player's options.
class cOption : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;

    int32_t m_nHbtNo = 0;        // colour set 0..23
    int32_t m_bBgm = 1;          // music on
    int32_t m_nSeVolume = 7;     // sound-effect volume 0..10
    int32_t m_nRankingMode = 0;  // ranking registration mode 0..3
    std::string m_szRankingName;

    // Values a damaged or foreign file holds outside their ranges are taken
    // to the nearest end (the stored bytes keep them until the next save).
    void ClampValues();
};

// "user_data\Boot.dat": the drawing back end chosen at start-up.
class cBootChoice : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;

    int32_t m_bDirect3D = 1;  // 1 Direct3D, 0 DirectDraw
    int32_t m_bDontAsk = 0;   // do not show the start-up dialog again
};

// "user_data\Window.dat": where the window was when it was last closed.
class cWindowPlace : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;

    // Moves the window so that all of it (nWindowW x nWindowH, its outer
    // size) lies on the visible desktop; where it cannot fit, its top-left
    // corner stays on the desktop.
    void KeepOnDesktop(int nDesktopW, int nDesktopH, int nWindowW, int nWindowH);

    int32_t m_nX = 100;  // outer rectangle's left
    int32_t m_nY = 100;  // and top
    int32_t m_nWidth = 640;   // client size (resizable window mode)
    int32_t m_nHeight = 480;
    int32_t m_bMaximized = 0;
};
