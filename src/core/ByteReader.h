#pragma once
// Little-endian reading from a memory buffer, with bounds checks.
//
// A read that would pass the end fails and leaves the reader failed: every
// later read fails too, so a parser may check once after a run of reads.
// Nothing is ever read outside [data, data + size).
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

class cByteReader {
public:
    cByteReader() = default;
    cByteReader(const uint8_t* data, size_t size) : m_pData(data), m_nSize(size) {}
    explicit cByteReader(std::span<const uint8_t> bytes) : cByteReader(bytes.data(), bytes.size()) {}

    size_t Position() const { return m_nPos; }
    size_t Size() const { return m_nSize; }
    size_t Remaining() const { return m_nSize - m_nPos; }
    bool AtEnd() const { return m_nPos == m_nSize; }
    bool Failed() const { return m_bFailed; }
    // Marks the reader failed (a parser found damage the bounds cannot see).
    void Fail() { m_bFailed = true; }

    // True when n more bytes can be read.
    bool Has(size_t n) const { return !m_bFailed && n <= Remaining(); }

    bool ReadBytes(void* out, size_t n) {
        if (!Take(n)) return false;
        if (n) std::memcpy(out, m_pData + m_nPos - n, n);
        return true;
    }
    // A view of the next n bytes, valid as long as the buffer is.
    const uint8_t* ReadView(size_t n) { return Take(n) ? m_pData + m_nPos - n : nullptr; }
    bool Skip(size_t n) { return Take(n); }

    bool ReadU8(uint8_t& v) { return ReadLE(v); }
    bool ReadU16(uint16_t& v) { return ReadLE(v); }
    bool ReadU32(uint32_t& v) { return ReadLE(v); }
    bool ReadS32(int32_t& v) { return ReadLE(v); }
    bool ReadU64(uint64_t& v) { return ReadLE(v); }

    // n items of itemSize bytes (1, 2, 4 or 8), each little-endian, into out.
    bool ReadItems(void* out, size_t count, size_t itemSize) {
        size_t n = count * itemSize;
        if (itemSize != 0 && n / itemSize != count) return Take(SIZE_MAX);
        if (!Take(n)) return false;
        CopyLittleEndian(out, m_pData + m_nPos - n, count, itemSize);
        return true;
    }

    static void CopyLittleEndian(void* out, const uint8_t* in, size_t count, size_t itemSize) {
        if constexpr (std::endian::native == std::endian::little) {
            if (count) std::memcpy(out, in, count * itemSize);
        } else {
            auto* dst = static_cast<uint8_t*>(out);
            for (size_t i = 0; i < count; ++i)
                for (size_t b = 0; b < itemSize; ++b) dst[i * itemSize + b] = in[i * itemSize + itemSize - 1 - b];
        }
    }

private:
    bool Take(size_t n) {
        if (m_bFailed || n > Remaining()) {
            m_bFailed = true;
            return false;
        }
        m_nPos += n;
        return true;
    }
    template <class T>
    bool ReadLE(T& v) {
        if (!Take(sizeof(T))) return false;
        CopyLittleEndian(&v, m_pData + m_nPos - sizeof(T), 1, sizeof(T));
        return true;
    }

    const uint8_t* m_pData = nullptr;
    size_t m_nSize = 0;
    size_t m_nPos = 0;
    bool m_bFailed = false;
};
