#pragma once
// The screen colour: the whole frame tinted by one colour that grows in
// and stays, flashes, or is taken back, set by the "画面の色を変更" command
// and stepped once per drawn frame. The update half of the stage drawing
// steps it and keeps what this frame shows (a colour and an alpha, 255
// meaning no tint); the render half draws that over everything, last.
//
// How a tint shows depends on the back end: texture mode covers the frame
// with the colour at opacity (255 - alpha) / 255; the plain surfaces at
// depth 8 blend the screen palette towards the colour; at depths 16 and 32
// they have no way to show it and drop it at its first frame.
#include <cstdint>

#include "gfx/Palette.h"

class cStageWorld;
struct DDSURFACEDATA;

enum eScreenColorMode : int {
    SCREEN_COLOR_TEXTURE = 0,  // texture mode: a translucent cover
    SCREEN_COLOR_PALETTE = 1,  // plain surfaces at depth 8: the palette blended
    SCREEN_COLOR_NONE = 2,     // plain surfaces at depths 16 and 32: not shown
};
// The mode of the device that is open.
eScreenColorMode ScreenColorMode();

// The command's eight parameters, in its order.
struct sScreenColorParams {
    int nRed = 0, nGreen = 0, nBlue = 0;  // 0..255
    int nStrength = 0;                    // percent
    bool bBack = false;                   // take the last colour back
    int nTime = 0;                        // tenths of a second
    bool bFlash = false;
    int nFlashes = 0;
};

// What one drawn frame shows.
struct sScreenColorShow {
    enum eKind : int {
        NOTHING = 0,
        TINT = 1,             // the colour at nAlpha
        PROJECT_PALETTE = 2,  // depth 8: the palette back as the project has it
    };
    int nKind = NOTHING;
    uint8_t red = 0, green = 0, blue = 0;
    int nAlpha = 255;
};

class cScreenColor {
public:
    bool m_bActive = false;
    bool m_bSetSinceBack = false;  // a colour was set in this stage (what a back command at depth 8 needs)
    uint8_t m_nRed = 0, m_nGreen = 0, m_nBlue = 0;
    int m_nStrength = 0;  // percent
    bool m_bBack = false;
    int m_nFrames = 0;
    bool m_bFlash = false;
    int m_nFlashes = 0;
    int m_nCount = 0;
    int m_nFlashCount = 0;
    int m_nAlpha = 0;  // 0..255; 255 no tint
    // What was in force when the last command arrived.
    uint8_t m_nPrevRed = 0, m_nPrevGreen = 0, m_nPrevBlue = 0;
    int m_nPrevStrength = 0;
    int m_nPrevAlpha = 255;

    // This frame's picture, kept for the render half.
    sScreenColorShow m_Show;
    // Depth 8: the screen palette holds a blend, to be set back once the
    // colour is no longer active (also after a new set-up).
    bool m_bPaletteTinted = false;

    // The stage's set-up: nothing active, the previous alpha 255.
    void Clear();
    // A command. One that takes the colour back while there is nothing to
    // take back is ignored (texture mode: no colour active; depth 8: no
    // colour set in this stage).
    void Set(const sScreenColorParams& params, eScreenColorMode mode);
    // One drawn frame; bOnlyDraw (a still frame): the counters stand.
    void Step(bool bOnlyDraw, eScreenColorMode mode);

private:
    void Show(uint8_t red, uint8_t green, uint8_t blue, int nAlpha, eScreenColorMode mode);
};

// The command's entry point, with the parameters in the command's order.
void SetScreenColor(cStageWorld& world, int nRed, int nGreen, int nBlue, int nStrength, bool bBack, int nTime,
                    bool bFlash, int nFlashes);
// The update half: the stage's colour steps once per drawn frame.
void StepScreenColor(cStageWorld& world, bool bOnlyDraw);
// The render half: draws what the last step decided, over the whole frame.
void DrawScreenColor(DDSURFACEDATA* lpDst, const cScreenColor& color);

// Depth 8: the project palette blended towards the colour by a of 256
// (BlendPalette), every entry with flags 1.
cPaletteEntries TintedPalette(const cPaletteEntries& project, uint8_t red, uint8_t green, uint8_t blue, int a);
