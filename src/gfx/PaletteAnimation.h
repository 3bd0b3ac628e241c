#pragma once
// The palette animation, stepped once per drawn frame whatever the scene.
//
// Plain surfaces at 8 bits, when the project switches it on: every sixth
// frame each of the eight groups of palette numbers 208..211, 212..215, ...,
// 236..239 turns by one entry (entry k takes the colour of entry k + 1, the
// group's first goes to its end), in the project palette and on the screen.
//
// Texture mode, whatever the switch: nine pulsing tints, the colours in
// which invincible characters are drawn. Each has a counter that moves
// between 0 and 255 by the step; the tint table is written from the
// counters as they stand before the frame's step.
#include <array>
#include <cstdint>

#include "gfx/RenderDevice.h"

// A tint as a drawing-state override: vertex colour and colour operation.
struct sTintPair {
    uint32_t dwVertexColor = 0xFFFFFFFFu;
    int nColorOp = TOP_MODULATE;
    bool operator==(const sTintPair&) const = default;
};

inline constexpr int kTintCount = 9;
inline constexpr int kFirstAnimatedEntry = 208;
inline constexpr int kAnimatedEntries = 32;

class cPaletteAnimation {
public:
    cPaletteAnimation() { Reset(); }
    // One drawn frame. bPaletteAnim: the project's switch (8 bits only);
    // nStep: the tints' step per frame.
    void Step(bool bPaletteAnim, int nStep);
    // Tint 1..9 ("白" ... "4色") as this frame draws it; any other number
    // gives the neutral override (opaque white, modulate).
    sTintPair Tint(int nTint) const;
    // Counters, frame count and tints back to their starts.
    void Reset();

private:
    struct sCounter {
        int nValue = 0;
        bool bDown = false;
        // One step; true when a cycle (up and back down) completed.
        bool Step(int nStep);
    };
    void RotateGroups();
    void WriteTints();

    int m_nFrame = 0;  // frames since the last turn of the groups
    std::array<sCounter, kTintCount> m_aCounter;
    int m_nFourColourPhase = 0;  // tint 9: red, green, blue, yellow
    std::array<sTintPair, kTintCount> m_aTint;
};

// The process-wide animation.
cPaletteAnimation& PaletteAnimation();
