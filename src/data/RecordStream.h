#pragma once
// The read and write contexts of the record encoding. The version of the
// file being read travels in the reader, so any number of files can be
// parsed at the same time on any threads.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/ByteReader.h"
#include "core/ByteWriter.h"
#include "core/Report.h"
#include "data/Record.h"

class cRecordReader {
public:
    // nVersion: the version from the file's header. bStripCR: remove
    // carriage returns from strings (the player does; the data tool keeps
    // the bytes so that a file is written back as it was).
    cRecordReader(std::span<const uint8_t> bytes, int nVersion, bool bStripCR = true)
        : m_Bytes(bytes), m_nVersion(nVersion), m_bStripCR(bStripCR) {}

    int Version() const { return m_nVersion; }
    bool StripCR() const { return m_bStripCR; }
    cByteReader& Bytes() { return m_Bytes; }
    cFieldDeclarations& Declarations() { return m_Declarations; }

    bool Failed() const { return m_Bytes.Failed(); }
    // Marks the read failed; the first reason (with its byte position) is kept.
    bool Fail(const char* format, ...) T4_PRINTF(2, 3);
    const std::string& Error() const { return m_Error; }

    // Reads a u32 count of items that take at least minItemBytes each;
    // fails when the bytes left cannot hold them.
    bool ReadCount(uint32_t& count, size_t minItemBytes, const char* what);
    // Reads one string (u32 length + 1, bytes, zero) into text.
    bool ReadString(std::string& text);

private:
    cByteReader m_Bytes;
    int m_nVersion;
    bool m_bStripCR;
    std::string m_Error;
    cFieldDeclarations m_Declarations;  // reused by every generic read
};

class cRecordWriter {
public:
    // nVersion other than the current one is for building old files in tests.
    explicit cRecordWriter(int nVersion = CURRENT_FORMAT_VERSION) : m_nVersion(nVersion) {}

    int Version() const { return m_nVersion; }
    cByteWriter& Bytes() { return m_Bytes; }
    cFieldDeclarations& Declarations() { return m_Declarations; }

    void WriteString(const std::string& text);
    void WriteCount(size_t count) { m_Bytes.WriteU32(static_cast<uint32_t>(count)); }

private:
    cByteWriter m_Bytes;
    int m_nVersion;
    cFieldDeclarations m_Declarations;
};

// Section visitors that read from and write to the encoding.
class cSectionReader final : public cSectionVisitor {
public:
    explicit cSectionReader(cRecordReader& in) : m_In(in) {}
    void Bytes(const char* name, cVector<uint8_t>& list) override;
    void Int16s(const char* name, cVector<int16_t>& list) override;
    void Ints(const char* name, cVector<int32_t>& list) override;
    void Strings(const char* name, cVector<std::string>& list) override;
    void RecordList(const char* name, cRecordListRef& list, bool bSpacers) override;
    void Record(const char* name, cRecord& record) override;
    void Int16(const char* name, int16_t& value) override;
    void Int32(const char* name, int32_t& value) override;
    void OptionalRecord(const char* name, cOptionalRecordRef& ref) override;

private:
    template <class T>
    void ReadItemList(const char* name, cVector<T>& list);
    cRecordReader& m_In;
};

class cSectionWriter final : public cSectionVisitor {
public:
    explicit cSectionWriter(cRecordWriter& out) : m_Out(out) {}
    void Bytes(const char* name, cVector<uint8_t>& list) override;
    void Int16s(const char* name, cVector<int16_t>& list) override;
    void Ints(const char* name, cVector<int32_t>& list) override;
    void Strings(const char* name, cVector<std::string>& list) override;
    void RecordList(const char* name, cRecordListRef& list, bool bSpacers) override;
    void Record(const char* name, cRecord& record) override;
    void Int16(const char* name, int16_t& value) override;
    void Int32(const char* name, int32_t& value) override;
    void OptionalRecord(const char* name, cOptionalRecordRef& ref) override;

private:
    template <class T>
    void WriteItemList(const cVector<T>& list);
    cRecordWriter& m_Out;
};
