/*
 * Runs the per-frame palette animation. DirectDraw at depth 8 rotates four-entry groups of palette
 * numbers every sixth frame; texture mode builds nine tint overrides from counters that bounce
 * between 0 and 255. Step drives both paths, and Tint reads the table WriteTints last wrote.
 */
#include "gfx/PaletteAnimation.h"

#include <algorithm>
#include <span>

#include "gfx/Palette.h"

namespace {

constexpr int kGroupSize = 4;
constexpr int kFramesPerTurn = 6;
constexpr int kCounterTop = 255;
constexpr int kFourColourTint = 9;

uint32_t Opaque(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

}  // namespace

// The value rises until one more step would reach 255, then falls until one more would reach 0 or
// below. With step 100 from 0 the calls leave 100, 200, 200 (turning), 100, then 100 and return
// true.
bool cPaletteAnimation::sCounter::Step(int nStep) {
    if (!bDown) {
        if (nValue + nStep >= kCounterTop)
            bDown = true;
        else
            nValue += nStep;
        return false;
    }
    if (nValue - nStep > 0) {
        nValue -= nStep;
        return false;
    }
    bDown = false;
    return true;
}

void cPaletteAnimation::Reset() {
    m_nFrame = 0;
    m_aCounter = {};
    m_nFourColourPhase = 0;
    WriteTints();
}

void cPaletteAnimation::Step(bool bPaletteAnim, int nStep) {
    if (!DDIsRunning()) return;
    if (DTCon()) {
        WriteTints();
        // A negative step would run the counters out of the colour range.
        const int step = std::clamp(nStep, 0, kCounterTop);
        for (int i = 0; i < kTintCount; ++i)
            if (m_aCounter[size_t(i)].Step(step) && i + 1 == kFourColourTint)
                m_nFourColourPhase = (m_nFourColourPhase + 1) % 4;
        return;
    }
    if (DDParams().nBpp != 8 || !bPaletteAnim) return;
    if (++m_nFrame < kFramesPerTurn) return;
    m_nFrame = 0;
    RotateGroups();
}

void cPaletteAnimation::RotateGroups() {
    cPaletteEntries palette = DDPaletteNumbers();
    for (int first = kFirstAnimatedEntry; first < kFirstAnimatedEntry + kAnimatedEntries; first += kGroupSize) {
        auto group = palette.begin() + first;
        std::rotate(group, group + 1, group + kGroupSize);
    }
    DDSetPaletteNumbers(palette);
    DDSetScreenPalette(std::span(palette).subspan(kFirstAnimatedEntry, kAnimatedEntries), kFirstAnimatedEntry);
}

void cPaletteAnimation::WriteTints() {
    auto value = [this](int tint) { return m_aCounter[size_t(tint - 1)].nValue; };
    auto set = [this](int tint, uint32_t colour, int op) { m_aTint[size_t(tint - 1)] = {colour, op}; };
    int c = value(1);
    set(1, Opaque(c, c, c), TOP_ADD);
    c = value(2);
    set(2, Opaque(c, c, c), TOP_SUBTRACT);
    set(3, Opaque(value(3), 0, 0), TOP_ADD);
    set(4, Opaque(0, value(4), 0), TOP_ADD);
    set(5, Opaque(0, 0, value(5)), TOP_ADD);
    c = value(6);
    set(6, Opaque(c, c, 0), TOP_ADD);
    c = value(7);
    set(7, Opaque(c, 0, c / 4), TOP_ADD);
    c = value(8);
    set(8, Opaque(c / 4, 0, c), TOP_ADD);
    c = value(kFourColourTint);
    static constexpr int kFourColours[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    const int* on = kFourColours[m_nFourColourPhase];
    set(kFourColourTint, Opaque(c * on[0], c * on[1], c * on[2]), TOP_ADD);
}

sTintPair cPaletteAnimation::Tint(int nTint) const {
    if (nTint < 1 || nTint > kTintCount) return {};
    return m_aTint[size_t(nTint - 1)];
}

cPaletteAnimation& PaletteAnimation() {
    // A function-local static built on the first call; its constructor runs Reset, so the tint
    // table is written before any Tint call.
    static cPaletteAnimation animation;
    return animation;
}
