#pragma once
// Loading the user files at start-up. Each load keeps the current values
// when the file is missing; a damaged file keeps them too and has written
// one report line naming the file and the fault.
#include <string_view>

#include "data/KeyConfig.h"
#include "data/RankingSet.h"
#include "data/RecordFile.h"
#include "data/UserRecords.h"

// Reads path into a fresh record and takes it only when it loaded whole.
template <class T>
eLoadResult LoadRecordFileWhole(T& record, std::string_view path, const cReadOptions& options = {}) {
    T loaded;
    eLoadResult result = LoadRecordFile(loaded, path, options);
    if (result == eLoadResult::Loaded) record = std::move(loaded);
    return result;
}

// A ranking file, or a fresh set when it is missing or damaged.
cRankingSet LoadRankingSet(std::string_view path);

// The process-wide user settings loaded at start-up ("user_data\Option.dat"
// and "user_data\KeyConfig.dat"); the options scene changes and saves the
// options.
cOption& UserOption();
cKeyConfig& UserKeyConfig();
