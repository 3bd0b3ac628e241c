/*
 * Process-wide option and key-config records live as function-local statics, built on the first
 * call.
 */
#include "data/UserFiles.h"

cRankingSet LoadRankingSet(std::string_view path) {
    cRankingSet set;
    LoadRecordFileWhole(set, path);
    return set;
}

cOption& UserOption() {
    static cOption option;
    return option;
}

cKeyConfig& UserKeyConfig() {
    static cKeyConfig config;
    return config;
}
