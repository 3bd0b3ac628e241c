#pragma once
// The inner loops of the copies: one row at a time, written so that the
// compiler turns them into vector selects (every destination pixel is read
// and written whatever the key says, so there is no branch to keep).
#include <cstdint>
#include <cstring>

namespace blitrows {

// Source pixels equal to key are left out.
template <class T>
inline void CopyKeyed(T* __restrict d, const T* __restrict s, int n, T key) {
    for (int i = 0; i < n; ++i) {
        const T v = s[i];
        const T old = d[i];
        d[i] = v == key ? old : v;
    }
}

// The same, reading the source backwards from s (s, s - 1, ...).
template <class T>
inline void CopyKeyedReversed(T* __restrict d, const T* __restrict s, int n, T key) {
    for (int i = 0; i < n; ++i) {
        const T v = s[-i];
        const T old = d[i];
        d[i] = v == key ? old : v;
    }
}

template <class T>
inline void Copy(T* __restrict d, const T* __restrict s, int n) {
    std::memcpy(d, s, size_t(n) * sizeof(T));
}

template <class T>
inline void CopyReversed(T* __restrict d, const T* __restrict s, int n) {
    for (int i = 0; i < n; ++i) d[i] = s[-i];
}

// Texels whose mask bits are all clear are left out (the alpha of a texture:
// bit 15 at 16 bits, 0xFF000000 at 32 bits).
template <class T, int Step>
inline void CopyMasked(T* __restrict d, const T* __restrict s, int n, T mask) {
    for (int i = 0; i < n; ++i) {
        const T v = s[i * Step];
        const T old = d[i];
        d[i] = (v & mask) ? v : old;
    }
}

// Every texel with the given bits set (the alpha forced opaque).
template <class T, int Step>
inline void CopyOr(T* __restrict d, const T* __restrict s, int n, T bits) {
    for (int i = 0; i < n; ++i) d[i] = static_cast<T>(s[i * Step] | bits);
}

// 32-bit texels: the fully opaque ones are copied, the others left out.
// True when some texel had an alpha that is neither 0 nor 255 (its
// destination pixel is untouched, for the caller to blend).
template <int Step>
inline bool CopyOpaqueTexels(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
    uint32_t partial = 0;
    for (int i = 0; i < n; ++i) {
        const uint32_t v = s[i * Step];
        const uint32_t alpha = v >> 24;
        const uint32_t old = d[i];
        d[i] = alpha == 0xFFu ? v : old;
        partial |= (alpha + 1) & 0xFEu;
    }
    return partial != 0;
}

}  // namespace blitrows
