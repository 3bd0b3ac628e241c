#pragma once
// The fades every scene begins and ends with. Each keeps a phase angle in
// degrees, shared by the whole process: the fade-in's starts at 0 and grows
// by the step per call, the fade-out's starts at 90 and shrinks. A call
// covers the frame the scene has just drawn with black of opacity
// 255 - trunc(255 sin(phase)):
// - texture mode: one black quad of that opacity over "BackBuffer" (the
//   virtual back buffer while it is on);
// - plain surfaces at 8 bits: the project palette blended towards black by
//   trunc(256 sin(phase)) / 256 becomes the screen palette;
// - plain surfaces at 16 and 32 bits: the back buffer's pixels are scaled by
//   the same factor (DDFade_UnPal).
// The call that finds its phase at the end draws the end state (clear or
// black), reports done and puts the phase back for the next fade. With the
// step 10 that is the 10th call; the scene's next state runs from the 11th
// frame.
struct DDSURFACEDATA;

class cSceneFade {
public:
    // One frame of fading in; true on the call that completes it.
    bool In(int nStep);
    // One frame of fading out; true on the call that completes it.
    bool Out(int nStep);
    // Both phases back to their starts.
    void Reset();
    int InPhase() const { return m_nInPhase; }
    int OutPhase() const { return m_nOutPhase; }

private:
    int m_nInPhase = 0;
    int m_nOutPhase = 90;
};

// The process-wide fades.
cSceneFade& SceneFade();

// The black cover's opacity at a phase (degrees, 0..90): 255 at 0, 0 at 90.
int FadeCoverOpacity(int nPhase);
// The share of the picture left at a phase, of 256: 0 at 0, 256 at 90.
int FadePaletteFactor(int nPhase);
// Draws the cover of a phase in the way the running back end fades.
void DrawSceneFade(int nPhase);

// Plain surfaces at 16 and 32 bits: each channel of every pixel becomes
// (channel x nFactor) >> 8. Texture mode only reports that it has no such
// operation.
void DDFade_UnPal(DDSURFACEDATA* lpSD, int nFactor);
