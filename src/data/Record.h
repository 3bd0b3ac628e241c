#pragma once
// The record encoding every project and user file is written in.
//
// A record class declares its stored fields and strings for a given format
// version in RegisterFields; that one declaration drives reading, writing
// and the data tool's JSON. On disk a record is
//   u32 N, N fields (each `count` items of `size` bytes, little-endian),
//   u32 M, M strings (u32 length + 1, then the bytes and a zero; an empty
//   string is the length 1 and nothing else).
// Nested data (lists, sub-records) follows the generic part in the order a
// class's VisitSections gives, again one description for every direction.
//
// Readers never trust the file: a count or length larger than the bytes
// left, a string length of 0 or a file that ends early fails the read.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/RangeFault.h"

// The version written into every file and to which every record is brought.
inline constexpr int CURRENT_FORMAT_VERSION = 698;

enum class eFieldKind : uint8_t { Signed, Unsigned, Real };

// One declared field: `nCount` items of `nSize` bytes at pMember.
struct RECORDFIELD {
    void* pMember;
    const char* szName;
    uint32_t nCount;
    uint8_t nSize;
    eFieldKind kind;
};

struct RECORDSTRING {
    std::string* pMember;
    const char* szName;
};

class cFieldDeclarations {
public:
    // A scalar member (1, 2, 4 or 8 bytes) or a fixed array of them.
    template <class T>
    void Field(const char* name, T& member) {
        using Item = std::remove_all_extents_t<T>;
        static_assert(std::is_arithmetic_v<Item>);
        static_assert(sizeof(Item) == 1 || sizeof(Item) == 2 || sizeof(Item) == 4 || sizeof(Item) == 8);
        constexpr eFieldKind kind = std::is_floating_point_v<Item> ? eFieldKind::Real
                                    : std::is_signed_v<Item>       ? eFieldKind::Signed
                                                                   : eFieldKind::Unsigned;
        m_Fields.push_back({&member, name, static_cast<uint32_t>(sizeof(T) / sizeof(Item)),
                            static_cast<uint8_t>(sizeof(Item)), kind});
    }
    void String(const char* name, std::string& member) { m_Strings.push_back({&member, name}); }

    void Clear() {
        m_Fields.clear();
        m_Strings.clear();
    }
    const std::vector<RECORDFIELD>& Fields() const { return m_Fields; }
    const std::vector<RECORDSTRING>& Strings() const { return m_Strings; }

private:
    std::vector<RECORDFIELD> m_Fields;
    std::vector<RECORDSTRING> m_Strings;
};

// Declares a member under its own name.
#define T4_FIELD(decl, member) (decl).Field(#member, member)
#define T4_STRING(decl, member) (decl).String(#member, member)

class cRecord;
class cRecordReader;
class cRecordWriter;

// A list of records seen without its element type (for the visitors).
class cRecordListRef {
public:
    virtual size_t Size() const = 0;
    // New elements start from the class defaults; surplus ones are dropped.
    virtual void Resize(size_t count) = 0;
    virtual cRecord& At(size_t index) = 0;

protected:
    ~cRecordListRef() = default;
};

template <class T>
class cRecordListOf final : public cRecordListRef {
public:
    explicit cRecordListOf(cVector<T>& list) : m_List(list) {}
    size_t Size() const override { return m_List.size(); }
    void Resize(size_t count) override { m_List.resize(count); }
    cRecord& At(size_t index) override { return m_List.Items()[index]; }

private:
    cVector<T>& m_List;
};

// A record held through shared ownership whose presence a u32 flag before
// it states (0 absent, anything else present).
class cOptionalRecordRef {
public:
    virtual bool Present() const = 0;
    // Replaces the held record by a new one with the class defaults.
    virtual cRecord& Create() = 0;
    virtual void Drop() = 0;
    virtual cRecord& Get() = 0;

protected:
    ~cOptionalRecordRef() = default;
};

template <class T>
class cSharedRecordOf final : public cOptionalRecordRef {
public:
    explicit cSharedRecordOf(std::shared_ptr<T>& held) : m_Held(held) {}
    bool Present() const override { return m_Held != nullptr; }
    cRecord& Create() override {
        m_Held = std::make_shared<T>();
        return *m_Held;
    }
    void Drop() override { m_Held.reset(); }
    cRecord& Get() override { return *m_Held; }

private:
    std::shared_ptr<T>& m_Held;
};

// The nested data of a record, described once and walked by a reader, a
// writer or the data tool. Lists carry a u32 count before their items.
class cSectionVisitor {
public:
    virtual ~cSectionVisitor() = default;
    virtual void Bytes(const char* name, cVector<uint8_t>& list) = 0;
    virtual void Int16s(const char* name, cVector<int16_t>& list) = 0;
    virtual void Ints(const char* name, cVector<int32_t>& list) = 0;
    virtual void Strings(const char* name, cVector<std::string>& list) = 0;
    // bSpacers: every record is preceded by a u32 written as 0 and ignored.
    virtual void RecordList(const char* name, cRecordListRef& list, bool bSpacers) = 0;
    // One record in place, with no count.
    virtual void Record(const char* name, cRecord& record) = 0;
    // Single values stored after the generic part.
    virtual void Int16(const char* name, int16_t& value) = 0;
    virtual void Int32(const char* name, int32_t& value) = 0;
    virtual void OptionalRecord(const char* name, cOptionalRecordRef& ref) = 0;

    template <class T>
    void Shared(const char* name, std::shared_ptr<T>& held) {
        cSharedRecordOf<T> ref(held);
        OptionalRecord(name, ref);
    }

    template <class T>
    void Records(const char* name, cVector<T>& list) {
        cRecordListOf<T> ref(list);
        RecordList(name, ref, false);
    }
    template <class T>
    void RecordsWithSpacers(const char* name, cVector<T>& list) {
        cRecordListOf<T> ref(list);
        RecordList(name, ref, true);
    }
};

class cRecord {
public:
    virtual ~cRecord() = default;

    // Declares the fields and strings that files of nVersion hold, in file
    // order. The base class declares nothing.
    virtual void RegisterFields(cFieldDeclarations& decl, int nVersion);
    // The nested data after the generic part, as files of nVersion hold it.
    virtual void VisitSections(cSectionVisitor& visitor, int nVersion);
    // Upgrade steps, run after a read from a file of nReadVersion.
    virtual void AfterRead(int nReadVersion);

    // Generic part, then sections, then upgrade steps. False when the file
    // is damaged (the reader holds the reason).
    virtual bool Read(cRecordReader& in);
    virtual void Write(cRecordWriter& out);

    bool ReadGeneric(cRecordReader& in);
    void WriteGeneric(cRecordWriter& out);

    // The declarations of nVersion, for whoever walks the fields by name.
    void Declare(cFieldDeclarations& decl, int nVersion) {
        decl.Clear();
        RegisterFields(decl, nVersion);
    }
};

// Removes every carriage return from the record's declared strings.
void StripCarriageReturns(cRecord& record);
void StripCarriageReturns(std::string& text);
