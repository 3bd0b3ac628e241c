/*
 * Keeps one surface's pixels in a single zeroed block aligned to 32 bytes. Create checks the size
 * and pixel width, rounds each row up to a whole number of 32-byte chunks, and records width,
 * height, pixel size and pitch. Free gives the block back and zeroes all of them. Get, Set and
 * Fill read and write through Row, choosing 8-, 16- or 32-bit access from the pixel size.
 */
#include "gfx/PixelBuffer.h"

#include <algorithm>
#include <new>

namespace {
constexpr size_t kRowAlignment = 32;
}

bool IsSurfaceSizeAllowed(int width, int height) {
    return width >= 1 && height >= 1 && width <= cPixelBuffer::kMaxSide && height <= cPixelBuffer::kMaxSide &&
           int64_t(width) * height <= cPixelBuffer::kMaxPixels;
}

bool cPixelBuffer::Create(int width, int height, int bytesPerPixel) {
    // Freeing first means a refused size leaves the buffer empty instead of holding the old
    // pixels.
    Free();
    if (!IsSurfaceSizeAllowed(width, height)) return false;
    if (bytesPerPixel != 1 && bytesPerPixel != 2 && bytesPerPixel != 4) return false;
    // This is the number of pixels per 32-byte chunk. For example, width 100 at 2 bytes gives 16
    // per chunk, a pitch of 112 and rows of 224 bytes.
    const size_t perRow = kRowAlignment / size_t(bytesPerPixel);
    const int pitch = static_cast<int>((size_t(width) + perRow - 1) / perRow * perRow);
    // At most kMaxPixels, rounded up per row, times 4 bytes, so the product stays well inside
    // size_t.
    const size_t bytes = size_t(pitch) * size_t(bytesPerPixel) * size_t(height);
    // Raw storage: the pixel rows are read as 8-, 16- or 32-bit integers.
    m_pBits = ::operator new(bytes, std::align_val_t(kRowAlignment), std::nothrow);
    if (!m_pBits) return false;
    std::memset(m_pBits, 0, bytes);
    m_nWidth = width;
    m_nHeight = height;
    m_nBytesPerPixel = bytesPerPixel;
    m_nPitch = pitch;
    return true;
}

void cPixelBuffer::Free() {
    if (m_pBits) ::operator delete(m_pBits, std::align_val_t(kRowAlignment));
    m_pBits = nullptr;
    m_nWidth = m_nHeight = m_nBytesPerPixel = m_nPitch = 0;
}

uint32_t cPixelBuffer::Get(int x, int y) const {
    switch (m_nBytesPerPixel) {
    case 1: return Row<uint8_t>(y)[x];
    case 2: return Row<uint16_t>(y)[x];
    default: return Row<uint32_t>(y)[x];
    }
}

void cPixelBuffer::Set(int x, int y, uint32_t value) {
    switch (m_nBytesPerPixel) {
    case 1: Row<uint8_t>(y)[x] = static_cast<uint8_t>(value); break;
    case 2: Row<uint16_t>(y)[x] = static_cast<uint16_t>(value); break;
    default: Row<uint32_t>(y)[x] = value; break;
    }
}

void cPixelBuffer::Fill(uint32_t value) {
    if (!m_pBits) return;
    const size_t count = size_t(m_nPitch) * size_t(m_nHeight);
    switch (m_nBytesPerPixel) {
    case 1: std::memset(m_pBits, static_cast<uint8_t>(value), count); break;
    case 2: std::fill_n(static_cast<uint16_t*>(m_pBits), count, static_cast<uint16_t>(value)); break;
    default: std::fill_n(static_cast<uint32_t*>(m_pBits), count, value); break;
    }
}
