#pragma once
// The strips that the split and wave effects cut a picture into, for the
// screen and for a character alike: each strip's start and size along the
// cut axis and how far it is shifted across it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "stage/EffectState.h"

// Split: strips of ceil(length / p3), as many whole ones as fit; the even
// ones shifted by +v, the odd ones by -v.
template <class Fn>
void ForEachSplitStrip(const EFFECTSTATE& s, int length, Fn&& fn) {
    const int parts = std::max(1, s.P(3));
    const int size = (length + parts - 1) / parts;
    if (size <= 0) return;
    const int v = s.Value();
    for (int i = 0; i < length / size; ++i) fn(i * size, size, i % 2 ? -v : v);
}

// Wave: bands of p4 (the last one shorter), band k shifted by the value
// times the sine of p3 x (phase + k x p4 x 360 / length) degrees.
template <class Fn>
void ForEachWaveBand(const EFFECTSTATE& s, int length, Fn&& fn) {
    const int band = std::max(1, s.P(4));
    for (int k = 1; (k - 1) * band < length; ++k) {
        const int start = (k - 1) * band;
        const int64_t degrees = int64_t(s.P(3)) * (s.nCount + int64_t(k) * band * 360 / length);
        fn(start, std::min(band, length - start),
           int(std::trunc(s.dValue * std::sin(double(degrees) * std::numbers::pi / 180))));
    }
}
