#pragma once
// Whole record files: a u32 format version, then the file's body (one
// record, or a count and a list of records). Files are read whole and
// written through a temporary file renamed over the old one.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/Record.h"
#include "data/RecordStream.h"

enum class eLoadResult { Loaded, Missing, Damaged };

struct cReadOptions {
    bool bStripCR = true;  // the player strips; the data tool keeps the bytes
};

// Reads the version header and runs body over the rest. On failure error
// (when given) receives the reason.
bool ParseRecordBytes(std::span<const uint8_t> bytes, const cReadOptions& options, std::string* error,
                      const std::function<bool(cRecordReader&)>& body);
std::vector<uint8_t> SerializeRecordBytes(int nVersion, const std::function<void(cRecordWriter&)>& body);

bool ParseRecordFile(cRecord& record, std::span<const uint8_t> bytes, const cReadOptions& options = {},
                     std::string* error = nullptr);
std::vector<uint8_t> SerializeRecordFile(cRecord& record, int nVersion = CURRENT_FORMAT_VERSION);

// Loads path into record. A damaged file writes one report line naming the
// file and the fault; a missing one writes nothing (callers report both
// with their own messages). On failure the record may be partly read:
// callers that keep defaults load into a fresh record.
eLoadResult LoadRecordFile(cRecord& record, std::string_view path, const cReadOptions& options = {});
bool SaveRecordFile(cRecord& record, std::string_view path);

// The same for files holding a count and a list of records.
template <class T>
bool ParseRecordListFile(cVector<T>& list, std::span<const uint8_t> bytes, const cReadOptions& options = {},
                         std::string* error = nullptr) {
    return ParseRecordBytes(bytes, options, error, [&](cRecordReader& in) {
        cSectionReader(in).Records("records", list);
        return !in.Failed();
    });
}
template <class T>
std::vector<uint8_t> SerializeRecordListFile(cVector<T>& list, int nVersion = CURRENT_FORMAT_VERSION) {
    return SerializeRecordBytes(nVersion, [&](cRecordWriter& out) { cSectionWriter(out).Records("records", list); });
}

// Reads a whole file; false when it is missing or unreadable.
bool ReadFileBytes(std::string_view path, std::vector<uint8_t>& bytes);
// The report line of a damaged file.
void ReportDamagedFile(std::string_view path, const std::string& error);
