/*
 * Converts records to and from JSON by walking the fields, strings and sections that a record
 * declares for the current format version. RecordToJson writes each declared scalar or fixed array
 * as numbers and each string through TextToJson, then has the record visit its sections with
 * cJsonSectionWriter. RecordFromJson walks the same declarations, and cJsonSectionReader shares
 * its set of consumed keys, so any key left over is reported as unknown. Every failure returns
 * false with the reason in the caller's string, and a record may already be partly filled when
 * that happens.
 */
#include "JsonRecord.h"

#include <cstring>
#include <limits>
#include <set>

#include "core/ShiftJis.h"

using json = cJson;

// UTF-8 is used only when converting it back gives exactly the original bytes, so building from
// the JSON reproduces the file byte for byte. Otherwise each byte becomes two lower-case hex
// digits, high nibble first: byte 0x9A gives "9a".
cJson TextToJson(const std::string& sjis) {
    if (auto utf8 = SjisToUtf8(sjis)) {
        auto back = Utf8ToSjis(*utf8);
        if (back && *back == sjis) return *utf8;
    }
    static const char* kHex = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : sjis) {
        hex += kHex[c >> 4];
        hex += kHex[c & 15];
    }
    return json{{"sjis_hex", hex}};
}

// A plain string must convert to code page 932. The hex form must be an object with exactly that
// one member. Digits are accepted in either case, so "9A" and "9a" both give byte 154.
bool TextFromJson(const cJson& value, std::string& sjis, std::string& error) {
    if (value.is_string()) {
        auto converted = Utf8ToSjis(value.get<std::string>());
        if (!converted) {
            error = "text not representable in code page 932: " + value.get<std::string>();
            return false;
        }
        sjis = *converted;
        return true;
    }
    if (value.is_object() && value.size() == 1 && value.contains("sjis_hex") && value["sjis_hex"].is_string()) {
        const std::string hex = value["sjis_hex"].get<std::string>();
        auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
        // An odd count is refused before sjis is cleared, so sjis keeps its old value on that
        // error. A bad digit found later leaves sjis holding the bytes decoded so far.
        if (hex.size() % 2) return error = "odd number of hex digits", false;
        sjis.clear();
        for (size_t i = 0; i < hex.size(); i += 2) {
            int hi = digit(hex[i]), lo = digit(hex[i + 1]);
            if (hi < 0 || lo < 0) return error = "bad hex digit in " + hex, false;
            sjis += static_cast<char>(hi * 16 + lo);
        }
        return true;
    }
    error = "text must be a string or {\"sjis_hex\": ...}";
    return false;
}

namespace {

// Reads one item of f.nSize bytes at p through memcpy, so p need not be aligned. Signed values
// pass through the type of their size and are sign-extended to 64 bits; sizes other than 1, 2, 4
// or 8 give 0. Unsigned copies nSize bytes into the low end of a zeroed 64-bit value, so on a
// little-endian host the bytes 0x01 0x02 read as 513.
json ItemToJson(const uint8_t* p, const RECORDFIELD& f) {
    switch (f.kind) {
        case eFieldKind::Real: {
            double d;
            std::memcpy(&d, p, sizeof d);
            return d;
        }
        case eFieldKind::Signed: {
            int64_t v = 0;
            if (f.nSize == 1) v = *reinterpret_cast<const int8_t*>(p);
            if (f.nSize == 2) { int16_t x; std::memcpy(&x, p, 2); v = x; }
            if (f.nSize == 4) { int32_t x; std::memcpy(&x, p, 4); v = x; }
            if (f.nSize == 8) std::memcpy(&v, p, 8);
            return v;
        }
        case eFieldKind::Unsigned: {
            uint64_t v = 0;
            std::memcpy(&v, p, f.nSize);  // little-endian host, as the record layer's memory copy
            return v;
        }
    }
    return nullptr;
}

// Real accepts any JSON number and always writes 8 bytes. The integer kinds need a JSON integer
// within the range of nSize bytes: for a 2-byte signed field lo is -32768 and hi is 32767, so
// 40000 fails.
bool ItemFromJson(const json& value, uint8_t* p, const RECORDFIELD& f, std::string& error) {
    if (f.kind == eFieldKind::Real) {
        if (!value.is_number()) return error = std::string(f.szName) + ": number expected", false;
        double d = value.get<double>();
        std::memcpy(p, &d, sizeof d);
        return true;
    }
    if (!value.is_number_integer()) return error = std::string(f.szName) + ": integer expected", false;
    const int bits = f.nSize * 8;
    if (f.kind == eFieldKind::Signed) {
        const int64_t lo = bits == 64 ? std::numeric_limits<int64_t>::min() : -(int64_t(1) << (bits - 1));
        const int64_t hi = bits == 64 ? std::numeric_limits<int64_t>::max() : (int64_t(1) << (bits - 1)) - 1;
        // An unsigned JSON value above hi is rejected before get<int64_t>, because a value past
        // the int64 maximum would not come back as itself.
        const bool tooBig = value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(hi);
        const int64_t v = tooBig ? 0 : value.get<int64_t>();
        if (tooBig || v < lo || v > hi) return error = std::string(f.szName) + ": value out of range", false;
        // Only the low nSize bytes of the range-checked 64-bit value are stored, which on a
        // little-endian host are its whole value.
        std::memcpy(p, &v, f.nSize);
    } else {
        // Negative integers are refused before get<uint64_t> so they cannot wrap into huge values.
        // Then any bit at or above nSize*8 is an error: 256 in a 1-byte field has v >> 8 equal to
        // 1.
        if (value.is_number_integer() && !value.is_number_unsigned() && value.get<int64_t>() < 0)
            return error = std::string(f.szName) + ": value out of range", false;
        uint64_t v = value.get<uint64_t>();
        if (bits < 64 && v >> bits) return error = std::string(f.szName) + ": value out of range", false;
        std::memcpy(p, &v, f.nSize);
    }
    return true;
}

template <class T>
json ItemsToJson(const cVector<T>& list) {
    json array = json::array();
    for (const T& item : list) array.push_back(item);
    return array;
}

// Replaces the list's contents. Each element must be a JSON integer within T's limits, compared as
// int64_t. On failure the list keeps the elements accepted before the bad one.
template <class T>
bool ItemsFromJson(const json& value, cVector<T>& list, const char* name, std::string& error) {
    if (!value.is_array()) return error = std::string(name) + ": array expected", false;
    list.clear();
    for (const json& item : value) {
        if (!item.is_number_integer()) return error = std::string(name) + ": integer expected", false;
        int64_t v = item.get<int64_t>();
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
            return error = std::string(name) + ": value out of range", false;
        list.push_back(static_cast<T>(v));
    }
    return true;
}

// Adds each section the record visits, under its name, to the object RecordToJson has already
// filled with fields and strings. An absent optional record is written as null. The RecordList
// flag is ignored.
class cJsonSectionWriter final : public cSectionVisitor {
public:
    explicit cJsonSectionWriter(json& object) : m_Object(object) {}
    void Bytes(const char* name, cVector<uint8_t>& list) override { m_Object[name] = ItemsToJson(list); }
    void Int16s(const char* name, cVector<int16_t>& list) override { m_Object[name] = ItemsToJson(list); }
    void Ints(const char* name, cVector<int32_t>& list) override { m_Object[name] = ItemsToJson(list); }
    void Strings(const char* name, cVector<std::string>& list) override {
        json array = json::array();
        for (const std::string& text : list) array.push_back(TextToJson(text));
        m_Object[name] = array;
    }
    void RecordList(const char* name, cRecordListRef& list, bool) override { m_Object[name] = RecordListToJson(list); }
    void Record(const char* name, cRecord& record) override { m_Object[name] = RecordToJson(record); }
    void Int16(const char* name, int16_t& value) override { m_Object[name] = value; }
    void Int32(const char* name, int32_t& value) override { m_Object[name] = value; }
    void OptionalRecord(const char* name, cOptionalRecordRef& ref) override {
        m_Object[name] = ref.Present() ? json(RecordToJson(ref.Get())) : json(nullptr);
    }

private:
    json& m_Object;
};

// Reads sections by name and marks each key it takes in the set shared with RecordFromJson. A
// missing key leaves that section as the record had it.
class cJsonSectionReader final : public cSectionVisitor {
public:
    cJsonSectionReader(const json& object, std::set<std::string>& used, std::string& error)
        : m_Object(object), m_Used(used), m_Error(error) {}
    void Bytes(const char* name, cVector<uint8_t>& list) override { Items(name, list); }
    void Int16s(const char* name, cVector<int16_t>& list) override { Items(name, list); }
    void Ints(const char* name, cVector<int32_t>& list) override { Items(name, list); }
    void Strings(const char* name, cVector<std::string>& list) override {
        const json* value = Take(name);
        if (!value) return;
        if (!value->is_array()) return Fail(std::string(name) + ": array expected");
        list.clear();
        for (const json& item : *value) {
            std::string text;
            // The list keeps the strings converted before the bad one.
            if (!TextFromJson(item, text, m_Error)) return Fail(m_Error);
            list.push_back(text);
        }
    }
    // A nested record error is prefixed with the section name, so the message shows the path down
    // to the failing member.
    void RecordList(const char* name, cRecordListRef& list, bool) override {
        if (const json* value = Take(name))
            if (!RecordListFromJson(*value, list, m_Error)) Fail(name + (": " + m_Error));
    }
    void Record(const char* name, cRecord& record) override {
        if (const json* value = Take(name))
            if (!RecordFromJson(*value, record, m_Error)) Fail(name + (": " + m_Error));
    }
    void Int16(const char* name, int16_t& value) override { Single(name, value); }
    void Int32(const char* name, int32_t& value) override { Single(name, value); }
    void OptionalRecord(const char* name, cOptionalRecordRef& ref) override {
        const json* value = Take(name);
        if (!value) return;
        // Null removes the optional record. Any other value creates it and fills it, with the new
        // record's defaults kept for keys it does not have.
        if (value->is_null()) return ref.Drop();
        if (!RecordFromJson(*value, ref.Create(), m_Error)) Fail(name + (": " + m_Error));
    }
    bool Failed() const { return m_bFailed; }

private:
    // Wraps the value in a one-element array to reuse ItemsFromJson's integer and range checks;
    // 70000 for an Int16 fails as out of range.
    template <class T>
    void Single(const char* name, T& value) {
        const json* item = Take(name);
        if (!item) return;
        cVector<T> one;
        if (!ItemsFromJson(json::array({*item}), one, name, m_Error)) return Fail(m_Error);
        value = one[0];
    }
    // Once a section has failed, every later section is skipped, so the first error message is the
    // one kept.
    const json* Take(const char* name) {
        if (m_bFailed || !m_Object.contains(name)) return nullptr;
        m_Used.insert(name);
        return &m_Object.at(name);
    }
    // Only the flag is set here, because ItemsFromJson has already written m_Error.
    template <class T>
    void Items(const char* name, cVector<T>& list) {
        if (const json* value = Take(name))
            if (!ItemsFromJson(*value, list, name, m_Error)) m_bFailed = true;
    }
    void Fail(std::string why) {
        m_Error = std::move(why);
        m_bFailed = true;
    }

    const json& m_Object;
    std::set<std::string>& m_Used;
    std::string& m_Error;
    bool m_bFailed = false;
};

}  // namespace

// Declare fills decl with pointers into the record's own members for CURRENT_FORMAT_VERSION. Keys
// come out as fields, then strings, then sections. A field with nCount above 1 becomes an array of
// nCount items placed nSize bytes apart.
cJson RecordToJson(cRecord& record) {
    json object = json::object();
    cFieldDeclarations decl;
    record.Declare(decl, CURRENT_FORMAT_VERSION);
    for (const RECORDFIELD& f : decl.Fields()) {
        const auto* p = static_cast<const uint8_t*>(f.pMember);
        if (f.nCount == 1) {
            object[f.szName] = ItemToJson(p, f);
        } else {
            json array = json::array();
            for (uint32_t i = 0; i < f.nCount; ++i) array.push_back(ItemToJson(p + i * f.nSize, f));
            object[f.szName] = array;
        }
    }
    for (const RECORDSTRING& s : decl.Strings()) object[s.szName] = TextToJson(*s.pMember);
    cJsonSectionWriter sections(object);
    record.VisitSections(sections, CURRENT_FORMAT_VERSION);
    return object;
}

// Keys that are absent leave the record's current values. Reading stops at the first bad value.
bool RecordFromJson(const cJson& object, cRecord& record, std::string& error) {
    if (!object.is_object()) return error = "object expected", false;
    std::set<std::string> used;
    cFieldDeclarations decl;
    record.Declare(decl, CURRENT_FORMAT_VERSION);
    for (const RECORDFIELD& f : decl.Fields()) {
        if (!object.contains(f.szName)) continue;
        used.insert(f.szName);
        const json& value = object.at(f.szName);
        auto* p = static_cast<uint8_t*>(f.pMember);
        if (f.nCount == 1) {
            if (!ItemFromJson(value, p, f, error)) return false;
            continue;
        }
        // A fixed array must have exactly nCount entries; a shorter or longer array is refused
        // rather than padded or cut.
        if (!value.is_array() || value.size() != f.nCount)
            return error = std::string(f.szName) + ": array of " + std::to_string(f.nCount) + " expected", false;
        for (uint32_t i = 0; i < f.nCount; ++i)
            if (!ItemFromJson(value[i], p + i * f.nSize, f, error)) return false;
    }
    for (const RECORDSTRING& s : decl.Strings()) {
        if (!object.contains(s.szName)) continue;
        used.insert(s.szName);
        if (!TextFromJson(object.at(s.szName), *s.pMember, error)) return error = s.szName + (": " + error), false;
    }
    cJsonSectionReader sections(object, used, error);
    record.VisitSections(sections, CURRENT_FORMAT_VERSION);
    if (sections.Failed()) return false;
    // This check waits until the sections have been read, since they add to used too. A misspelt
    // key or one from another format version is then reported as an unknown member.
    for (const auto& [key, value] : object.items()) {
        if (!used.count(key)) return error = "unknown member " + key, false;
    }
    return true;
}

cJson RecordListToJson(cRecordListRef& list) {
    json array = json::array();
    for (size_t i = 0; i < list.Size(); ++i) array.push_back(RecordToJson(list.At(i)));
    return array;
}

// The list is resized to the array length before any entry is read. The error names the index of
// the failing entry, so the fourth entry is reported as "[3] ...".
bool RecordListFromJson(const cJson& array, cRecordListRef& list, std::string& error) {
    if (!array.is_array()) return error = "array expected", false;
    list.Resize(array.size());
    for (size_t i = 0; i < array.size(); ++i) {
        if (!RecordFromJson(array[i], list.At(i), error)) {
            error = "[" + std::to_string(i) + "] " + error;
            return false;
        }
    }
    return true;
}
