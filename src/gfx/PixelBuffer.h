#pragma once
// The pixels of one surface, kept in memory: 1, 2 or 4 bytes per pixel,
// rows padded to a multiple of 32 bytes so that blit loops can use wide
// loads. Pitch is counted in pixels, as the pixel-access protocol hands it out.
#include <cstddef>
#include <cstdint>
#include <cstring>

class cPixelBuffer {
public:
    // Surfaces larger than this are refused: a size that comes from project
    // data must never turn into an unbounded allocation.
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = int64_t(64) << 20;

    cPixelBuffer() = default;
    ~cPixelBuffer() { Free(); }
    cPixelBuffer(const cPixelBuffer&) = delete;
    cPixelBuffer& operator=(const cPixelBuffer&) = delete;

    // False (and empty) for a size outside 1..kMaxSide or too many pixels,
    // or a pixel size other than 1, 2 or 4. The pixels start as 0.
    bool Create(int width, int height, int bytesPerPixel);
    void Free();
    bool Empty() const { return m_pBits == nullptr; }

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    int BytesPerPixel() const { return m_nBytesPerPixel; }
    int Pitch() const { return m_nPitch; }  // in pixels
    void* Bits() { return m_pBits; }
    const void* Bits() const { return m_pBits; }

    template <class T>
    T* Row(int y) {
        return reinterpret_cast<T*>(static_cast<unsigned char*>(m_pBits) + size_t(y) * RowBytes());
    }
    template <class T>
    const T* Row(int y) const {
        return reinterpret_cast<const T*>(static_cast<const unsigned char*>(m_pBits) + size_t(y) * RowBytes());
    }
    size_t RowBytes() const { return size_t(m_nPitch) * size_t(m_nBytesPerPixel); }

    uint32_t Get(int x, int y) const;
    void Set(int x, int y, uint32_t value);
    // Every pixel (padding too) set to value.
    void Fill(uint32_t value);

private:
    void* m_pBits = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBytesPerPixel = 0;
    int m_nPitch = 0;
};

// True when width x height is a size cPixelBuffer accepts.
bool IsSurfaceSizeAllowed(int width, int height);
