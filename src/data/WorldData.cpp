/*
 * Keeps the world map and common palette behind shared pointers to const, starting from
 * default-built objects. LoadStartupWorldData loads both files into fresh objects and swaps them
 * in only when both succeed. WorldMap and CommonPalette hand out references to whatever is
 * current.
 */
#include "data/WorldData.h"

#include <memory>

#include "core/Report.h"
#include "core/ShiftJis.h"
#include "data/ProjectPaths.h"
#include "data/RecordFile.h"

namespace {

std::shared_ptr<const cWorldMap> g_pWorldMap = std::make_shared<cWorldMap>();
std::shared_ptr<const cCommonPalette> g_pCommonPalette = std::make_shared<cCommonPalette>();

// Always false, so a failure is reported and returned in one statement.
bool LoadFailed(const char* path) {
    ReportError("%s のロードに失敗！", SjisForDisplay(path).c_str());
    return false;
}

}  // namespace

bool LoadStartupWorldData() {
    auto map = std::make_shared<cWorldMap>();
    std::string error;
    if (LoadRecordFile(*map, paths::kWorldMap) != eLoadResult::Loaded) return LoadFailed(paths::kWorldMap);
    if (!map->PrepareAfterLoad(error)) {
        ReportDamagedFile(paths::kWorldMap, error);
        return LoadFailed(paths::kWorldMap);
    }
    auto common = std::make_shared<cCommonPalette>();
    if (LoadRecordFile(*common, paths::kCommonPalette) != eLoadResult::Loaded) return LoadFailed(paths::kCommonPalette);
    common->PrepareAfterLoad();
    // References taken earlier from WorldMap or CommonPalette must not outlive this swap, as the
    // old objects are freed here when nothing else shares them.
    g_pWorldMap = std::move(map);
    g_pCommonPalette = std::move(common);
    return true;
}

const cWorldMap& WorldMap() { return *g_pWorldMap; }
const cCommonPalette& CommonPalette() { return *g_pCommonPalette; }
