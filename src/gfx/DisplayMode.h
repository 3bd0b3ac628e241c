#pragma once
// The choice of window mode, colour depth and vertical sync at start-up,
// from the machine settings, the project's colour choices and the desktop,
// and its validation.
#include <string>

struct sDisplayModeInput {
    int nDirect3D = 1;        // 0 DirectDraw, 1 Direct3D (already decided)
    int nWindowMode = 0;      // 0 full screen, 1 window, 2 window with a sizing border
    int nBpp = 0;             // 0 automatic, else 8, 16 or 32
    int nVSync = 2;           // 0 off, 1 on, 2 or more automatic
    int nImageColorMode = 0;  // 0 palette project, 1 24-bit project
    int nScreenColorD3D = 0;  // 0 "32bit(1677万色)", 1 "16bit(32768色)"
    int nScreenColorDD = 2;   // 0 32 bits, 1 16 bits, 2 "8bit(256色)"
    int nDesktopBpp = 32;     // 24 counts as 32 (a 32-bit desktop reported without its padding)
};

struct sDisplayMode {
    bool bWindowed = false;
    int nBpp = 32;
    int nVSync = 0;            // 0 or 1
    bool bSizingBorder = false;
};

// False with the error box text when the combination cannot be shown.
bool ChooseDisplayMode(const sDisplayModeInput& input, sDisplayMode& mode, std::string& error);

inline constexpr const char* kDisplayModeWindowError =
    "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！";
inline constexpr const char* kDisplayModeError = "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";
