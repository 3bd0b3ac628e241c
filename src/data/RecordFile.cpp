/*
 * Reads and writes whole record files: a four-byte version, then a body that a callback reads or
 * writes through a reader or writer carrying that version. ParseRecordBytes and
 * SerializeRecordBytes handle the framing. The record helpers pass a record's Read or Write as the
 * body. LoadRecordFile reads the file, parses it, reports damage, and maps the outcome to Loaded,
 * Missing or Damaged.
 */
#include "data/RecordFile.h"

#include "core/Report.h"
#include "core/ShiftJis.h"
#include "platform/FileSystem.h"

bool ParseRecordBytes(std::span<const uint8_t> bytes, const cReadOptions& options, std::string* error,
                      const std::function<bool(cRecordReader&)>& body) {
    cByteReader header(bytes);
    uint32_t version = 0;
    if (!header.ReadU32(version)) {
        if (error) *error = "byte 0: file ends before its version";
        return false;
    }
    // The body sees only the bytes after the four-byte version, and the version travels in the
    // reader so the body's reads can depend on it.
    cRecordReader in(bytes.subspan(4), static_cast<int32_t>(version), options.bStripCR);
    // The reader's failure is checked as well as the body's result, so a body that returns true
    // after a failed read still fails the parse.
    bool ok = body(in) && !in.Failed();
    // A failure that set no reason, such as a body returning false without calling Fail, is
    // reported as "damaged".
    if (!ok && error) *error = in.Error().empty() ? "damaged" : in.Error();
    return ok;
}

std::vector<uint8_t> SerializeRecordBytes(int nVersion, const std::function<void(cRecordWriter&)>& body) {
    cRecordWriter out(nVersion);
    out.Bytes().WriteS32(nVersion);
    body(out);
    return out.Bytes().Take();
}

bool ParseRecordFile(cRecord& record, std::span<const uint8_t> bytes, const cReadOptions& options,
                     std::string* error) {
    return ParseRecordBytes(bytes, options, error, [&](cRecordReader& in) { return record.Read(in); });
}

std::vector<uint8_t> SerializeRecordFile(cRecord& record, int nVersion) {
    return SerializeRecordBytes(nVersion, [&](cRecordWriter& out) { record.Write(out); });
}

bool ReadFileBytes(std::string_view path, std::vector<uint8_t>& bytes) {
    return !path.empty() && ReadWholeFile(path, bytes);
}

void ReportDamagedFile(std::string_view path, const std::string& error) {
    // Error texts are worded so that byte offsets and member names guide the
    // author to the place; the path is shown as readable text.
    Report("%s : %s", SjisForDisplay(path).c_str(), error.c_str());
}

eLoadResult LoadRecordFile(cRecord& record, std::string_view path, const cReadOptions& options) {
    std::vector<uint8_t> bytes;
    // An empty path counts as Missing just like an unreadable file, and nothing is reported.
    if (!ReadFileBytes(path, bytes)) return eLoadResult::Missing;
    std::string error;
    if (ParseRecordFile(record, bytes, options, &error)) return eLoadResult::Loaded;
    ReportDamagedFile(path, error);
    return eLoadResult::Damaged;
}

bool SaveRecordFile(cRecord& record, std::string_view path) {
    // Always writes at the default CURRENT_FORMAT_VERSION.
    return WriteFileAtomic(path, SerializeRecordFile(record));
}
