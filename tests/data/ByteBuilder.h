#pragma once
// Hand-made record bytes for tests, so that a reader and a writer cannot
// agree on a mistake.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/ByteWriter.h"

class cByteBuilder {
public:
    cByteBuilder& U32(uint32_t v) { m_Out.WriteU32(v); return *this; }
    cByteBuilder& S32(int32_t v) { m_Out.WriteS32(v); return *this; }
    cByteBuilder& U16(uint16_t v) { m_Out.WriteU16(v); return *this; }
    cByteBuilder& U8(uint8_t v) { m_Out.WriteU8(v); return *this; }
    cByteBuilder& Ints(std::initializer_list<int32_t> values) {
        for (int32_t v : values) S32(v);
        return *this;
    }
    // The string encoding: length + 1, then the bytes and a zero.
    cByteBuilder& Str(const std::string& text) {
        U32(static_cast<uint32_t>(text.size() + 1));
        if (!text.empty()) {
            m_Out.WriteBytes(text.data(), text.size());
            U8(0);
        }
        return *this;
    }
    cByteBuilder& Raw(std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes) U8(b);
        return *this;
    }
    std::vector<uint8_t> Bytes() const { return m_Out.Bytes(); }

private:
    cByteWriter m_Out;
};
