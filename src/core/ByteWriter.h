#pragma once
// Little-endian writing into a growing byte vector.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ByteReader.h"

class cByteWriter {
public:
    cByteWriter() = default;
    explicit cByteWriter(size_t reserve) { m_Bytes.reserve(reserve); }

    void WriteBytes(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        m_Bytes.insert(m_Bytes.end(), p, p + n);
    }
    void WriteU8(uint8_t v) { m_Bytes.push_back(v); }
    void WriteU16(uint16_t v) { WriteItems(&v, 1, sizeof v); }
    void WriteU32(uint32_t v) { WriteItems(&v, 1, sizeof v); }
    void WriteS32(int32_t v) { WriteItems(&v, 1, sizeof v); }
    void WriteZeros(size_t n) { m_Bytes.insert(m_Bytes.end(), n, 0); }

    // count items of itemSize bytes from memory, each stored little-endian.
    void WriteItems(const void* in, size_t count, size_t itemSize) {
        size_t at = m_Bytes.size();
        m_Bytes.resize(at + count * itemSize);
        // The byte-order swap is symmetric, so the reader's copy serves both ways.
        cByteReader::CopyLittleEndian(m_Bytes.data() + at, static_cast<const uint8_t*>(in), count, itemSize);
    }

    size_t Size() const { return m_Bytes.size(); }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    std::vector<uint8_t> Take() { return std::move(m_Bytes); }

private:
    std::vector<uint8_t> m_Bytes;
};
