/*
 * Implements the record encoding: the generic fields-and-strings part driven by the declarations,
 * and the section reader and writer that walk each class's VisitSections. Read runs the generic
 * part, then the sections, then AfterRead, and it skips AfterRead once the reader has failed. Fail
 * keeps the first message with its byte position and marks the byte stream failed. Several section
 * calls check Failed and do nothing after a failure. The writers write counts taken from the
 * current declarations and list sizes.
 */
#include "data/Record.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "data/RecordStream.h"

void cRecord::RegisterFields(cFieldDeclarations&, int) {}
void cRecord::VisitSections(cSectionVisitor&, int) {}
void cRecord::AfterRead(int) {}

bool cRecord::Read(cRecordReader& in) {
    if (!ReadGeneric(in)) return false;
    cSectionReader sections(in);
    VisitSections(sections, in.Version());
    // Section calls return nothing, so the reader's state is checked here; otherwise upgrade steps
    // would run on partly read data.
    if (in.Failed()) return false;
    AfterRead(in.Version());
    return true;
}

void cRecord::Write(cRecordWriter& out) {
    WriteGeneric(out);
    cSectionWriter sections(out);
    // The writer's version selects both the declared fields and the section layout.
    VisitSections(sections, out.Version());
}

namespace {

// A count in the file beyond the declarations is the declaration list's
// index fault: logged like every range fault, and the read is abandoned.
bool DeclarationOverrun(cRecordReader& in, size_t declared, size_t elementSize, uint32_t stored) {
    Report("err V[%d] ( %d , %d )", static_cast<int>(declared), static_cast<int>(declared),
           static_cast<int>(elementSize));
    return in.Fail("record stores %u items where its version declares %zu", stored, declared);
}

}  // namespace

bool cRecord::ReadGeneric(cRecordReader& in) {
    cFieldDeclarations& decl = in.Declarations();
    // Declare clears the reader's one declaration list and refills it for this class. The list is
    // reused by every nested record, so entries taken from it stay valid only until the sections
    // are read.
    Declare(decl, in.Version());
    cByteReader& bytes = in.Bytes();

    uint32_t fieldCount = 0;
    if (!bytes.ReadU32(fieldCount)) return in.Fail("file ends inside a record");
    const auto& fields = decl.Fields();
    // A file may hold fewer fields than declared, as an older version's file does, and the rest
    // keep their current values. A count larger than the declarations cannot be mapped and fails
    // the read.
    if (fieldCount > fields.size()) return DeclarationOverrun(in, fields.size(), 16, fieldCount);
    for (uint32_t i = 0; i < fieldCount; ++i) {
        const RECORDFIELD& f = fields[i];
        // Fields are read in declaration order, each as nCount items of nSize bytes straight into
        // the member.
        if (!bytes.ReadItems(f.pMember, f.nCount, f.nSize)) return in.Fail("file ends inside field %s", f.szName);
    }

    uint32_t stringCount = 0;
    if (!bytes.ReadU32(stringCount)) return in.Fail("file ends inside a record");
    const auto& strings = decl.Strings();
    if (stringCount > strings.size()) return DeclarationOverrun(in, strings.size(), 8, stringCount);
    for (uint32_t j = 0; j < stringCount; ++j) {
        // ReadString has already recorded the reason for any failure.
        if (!in.ReadString(*strings[j].pMember)) return false;
    }
    return true;
}

void cRecord::WriteGeneric(cRecordWriter& out) {
    cFieldDeclarations& decl = out.Declarations();
    Declare(decl, out.Version());
    cByteWriter& bytes = out.Bytes();
    // Every declared field and string is written, so a new file's counts always equal the current
    // declarations.
    bytes.WriteU32(static_cast<uint32_t>(decl.Fields().size()));
    for (const RECORDFIELD& f : decl.Fields()) bytes.WriteItems(f.pMember, f.nCount, f.nSize);
    bytes.WriteU32(static_cast<uint32_t>(decl.Strings().size()));
    for (const RECORDSTRING& s : decl.Strings()) out.WriteString(*s.pMember);
}

void StripCarriageReturns(std::string& text) {
    // Text that holds no carriage return is left untouched.
    if (text.find('\r') == std::string::npos) return;
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
}

void StripCarriageReturns(cRecord& record) {
    cFieldDeclarations decl;
    // Uses the current version's declarations, so strings declared only for other versions are not
    // touched.
    record.Declare(decl, CURRENT_FORMAT_VERSION);
    for (const RECORDSTRING& s : decl.Strings()) StripCarriageReturns(*s.pMember);
}

// ---------------------------------------------------------------------------

bool cRecordReader::Fail(const char* format, ...) {
    // Only the first failure's message is kept; later calls still mark the stream failed.
    if (m_Error.empty()) {
        va_list args;
        va_start(args, format);
        char text[256];
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        m_Error = FormatText("byte %zu: %s", m_Bytes.Position(), text);
    }
    m_Bytes.Fail();
    return false;
}

bool cRecordReader::ReadCount(uint32_t& count, size_t minItemBytes, const char* what) {
    if (!m_Bytes.ReadU32(count)) return Fail("file ends before the count of %s", what);
    // Rejects a count that cannot fit in the remaining bytes before anything is resized. With 40
    // bytes left and 8 bytes per item, a count of 6 fails. A minItemBytes of 0 skips the check.
    if (minItemBytes && count > m_Bytes.Remaining() / minItemBytes)
        return Fail("count %u of %s is larger than the %zu bytes left", count, what, m_Bytes.Remaining());
    return true;
}

bool cRecordReader::ReadString(std::string& text) {
    uint32_t length = 0;
    if (!m_Bytes.ReadU32(length)) return Fail("file ends before a string");
    // The stored length counts the terminating zero, so 0 never occurs in
    // a sound file.
    if (length == 0) return Fail("string length 0");
    // Length 1 is the empty string: no bytes follow, not even the zero.
    if (length == 1) {
        text.clear();
        return true;
    }
    // The length includes the zero, so a 3-character string needs 4 bytes left.
    if (length > m_Bytes.Remaining())
        return Fail("string length %u is larger than the %zu bytes left", length, m_Bytes.Remaining());
    const char* p = reinterpret_cast<const char*>(m_Bytes.ReadView(length));
    // Text after an embedded zero is dropped.
    const void* zero = std::memchr(p, 0, length);
    // When no zero is found, all length bytes become the text.
    text.assign(p, zero ? static_cast<const char*>(zero) - p : length);
    if (m_bStripCR) StripCarriageReturns(text);
    return true;
}

void cRecordWriter::WriteString(const std::string& text) {
    // An empty string writes only its length, 1, which matches ReadString's short case.
    m_Bytes.WriteU32(static_cast<uint32_t>(text.size() + 1));
    if (text.empty()) return;
    m_Bytes.WriteBytes(text.data(), text.size());
    m_Bytes.WriteU8(0);
}

// ---------------------------------------------------------------------------

template <class T>
void cSectionReader::ReadItemList(const char* name, cVector<T>& list) {
    uint32_t count = 0;
    // The count is checked against sizeof(T), so the resize never exceeds what the remaining bytes
    // could fill.
    if (!m_In.ReadCount(count, sizeof(T), name)) return;
    list.resize(count);
    m_In.Bytes().ReadItems(list.Items().data(), count, sizeof(T));
}

void cSectionReader::Bytes(const char* name, cVector<uint8_t>& list) { ReadItemList(name, list); }
void cSectionReader::Int16s(const char* name, cVector<int16_t>& list) { ReadItemList(name, list); }
void cSectionReader::Ints(const char* name, cVector<int32_t>& list) { ReadItemList(name, list); }

void cSectionReader::Strings(const char* name, cVector<std::string>& list) {
    uint32_t count = 0;
    // Each string needs at least its 4-byte length.
    if (!m_In.ReadCount(count, 4, name)) return;
    list.resize(count);
    for (std::string& text : list)
        if (!m_In.ReadString(text)) return;
}

void cSectionReader::RecordList(const char* name, cRecordListRef& list, bool bSpacers) {
    // A record is at least its two counts.
    uint32_t count = 0;
    // The spacer adds 4 bytes, so each record needs at least 8 bytes, or 12 with spacers.
    if (!m_In.ReadCount(count, bSpacers ? 12 : 8, name)) return;
    list.Resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (bSpacers && !m_In.Bytes().Skip(4)) {
            m_In.Fail("file ends inside %s", name);
            return;
        }
        // A failed element read stops the list; the elements after it keep the defaults that
        // Resize gave them.
        if (!list.At(i).Read(m_In)) return;
    }
}

void cSectionReader::Record(const char*, cRecord& record) {
    // After a failure this does nothing, and the record keeps its current values.
    if (!m_In.Failed()) record.Read(m_In);
}

void cSectionReader::Int16(const char* name, int16_t& value) {
    if (!m_In.Failed() && !m_In.Bytes().ReadItems(&value, 1, sizeof value)) m_In.Fail("file ends inside %s", name);
}

void cSectionReader::Int32(const char* name, int32_t& value) {
    if (!m_In.Failed() && !m_In.Bytes().ReadItems(&value, 1, sizeof value)) m_In.Fail("file ends inside %s", name);
}

void cSectionReader::OptionalRecord(const char* name, cOptionalRecordRef& ref) {
    if (m_In.Failed()) return;
    uint32_t present = 0;
    if (!m_In.Bytes().ReadU32(present)) {
        m_In.Fail("file ends before %s", name);
        return;
    }
    // Any nonzero flag means present. Create replaces a held record with a fresh default one
    // before the read.
    if (present)
        ref.Create().Read(m_In);
    else
        ref.Drop();
}

template <class T>
void cSectionWriter::WriteItemList(const cVector<T>& list) {
    m_Out.WriteCount(list.size());
    m_Out.Bytes().WriteItems(list.Items().data(), list.size(), sizeof(T));
}

void cSectionWriter::Bytes(const char*, cVector<uint8_t>& list) { WriteItemList(list); }
void cSectionWriter::Int16s(const char*, cVector<int16_t>& list) { WriteItemList(list); }
void cSectionWriter::Ints(const char*, cVector<int32_t>& list) { WriteItemList(list); }

void cSectionWriter::Strings(const char*, cVector<std::string>& list) {
    m_Out.WriteCount(list.size());
    for (const std::string& text : list) m_Out.WriteString(text);
}

void cSectionWriter::RecordList(const char*, cRecordListRef& list, bool bSpacers) {
    m_Out.WriteCount(list.Size());
    for (size_t i = 0; i < list.Size(); ++i) {
        // The spacer is always written as 0, and the reader skips it without looking at it.
        if (bSpacers) m_Out.Bytes().WriteU32(0);
        list.At(i).Write(m_Out);
    }
}

void cSectionWriter::Record(const char*, cRecord& record) { record.Write(m_Out); }

void cSectionWriter::Int16(const char*, int16_t& value) { m_Out.Bytes().WriteItems(&value, 1, sizeof value); }
void cSectionWriter::Int32(const char*, int32_t& value) { m_Out.Bytes().WriteItems(&value, 1, sizeof value); }

void cSectionWriter::OptionalRecord(const char*, cOptionalRecordRef& ref) {
    // The flag is written as 1 or 0; the reader treats any nonzero value as present.
    m_Out.Bytes().WriteU32(ref.Present() ? 1 : 0);
    if (ref.Present()) ref.Get().Write(m_Out);
}
