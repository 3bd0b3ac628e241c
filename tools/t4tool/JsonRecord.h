#pragma once
// Records as JSON: every declared field, string and section of the current
// format version, keyed by its member name. Text is shown as UTF-8 when it
// converts both ways without loss, otherwise as {"sjis_hex": "..."}.
#include <nlohmann/json.hpp>

// Members keep their file order in the output.
using cJson = nlohmann::ordered_json;
#include <string>

#include "data/Record.h"

cJson RecordToJson(cRecord& record);
// Fills record from json; keys it does not have keep the record's
// defaults, unknown keys and values that do not fit are errors.
bool RecordFromJson(const cJson& json, cRecord& record, std::string& error);

cJson RecordListToJson(cRecordListRef& list);
bool RecordListFromJson(const cJson& json, cRecordListRef& list, std::string& error);

cJson TextToJson(const std::string& sjis);
bool TextFromJson(const cJson& json, std::string& sjis, std::string& error);
