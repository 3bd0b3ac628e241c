/*
 * Holds the single process-wide System data and replaces it only with a file that loaded
 * completely. Before the replacement, the file's scene music numbers are checked against the
 * loaded Bgm database.
 */
#include "data/Database.h"
#include "data/RecordFile.h"
#include "data/SystemData.h"

namespace {
// Written at start-up before the game thread runs, read-only afterwards.
cSystemData& Holder() {
    static cSystemData systemData;
    return systemData;
}
}  // namespace

const cSystemData& SystemData() { return Holder(); }
void SetSystemData(cSystemData systemData) { Holder() = std::move(systemData); }

eLoadResult LoadSystemData(std::string_view path) {
    cSystemData systemData;
    eLoadResult result = LoadRecordFile(systemData, path);
    if (result != eLoadResult::Loaded) return result;
    // The databases must already be loaded, since the Bgm count comes from them.
    systemData.NormaliseSceneBgm(Database().m_aBgm.size());
    SetSystemData(std::move(systemData));
    return result;
}
