#include "data/StageLoad.h"

#include "core/AppServices.h"
#include "core/ByteReader.h"
#include "core/Report.h"
#include "core/ShiftJis.h"
#include "data/ProjectPaths.h"
#include "data/RecordFile.h"

namespace {

// The version from which the editor ends every stage file with the trailer
// and the player checks it before parsing.
constexpr uint32_t kCheckedTrailerVersion = 174;

void RefuseStage(const char* format, const std::string& path) {
    ReportError(format, SjisForDisplay(path).c_str());
    AppServices().PostCloseRequest();
}

}  // namespace

bool CheckStageTrailer(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes)) return true;
    cByteReader in(bytes);
    uint32_t version = 0;
    if (!in.ReadU32(version) || version < kCheckedTrailerVersion) return true;
    uint32_t trailer = 0;
    if (bytes.size() >= 8) {
        cByteReader tail(std::span<const uint8_t>(bytes).subspan(bytes.size() - 4));
        tail.ReadU32(trailer);
    }
    if (trailer == STAGE_FILE_TRAILER) return true;
    RefuseStage("ステージファイル %s が破損しています！", path);
    return false;
}

bool LoadStageFile(cStageData& stage, const std::string& name, bool bResolveRevision, const cStageLoadRules& rules,
                   cStageData* pCopyOut) {
    std::string path = name;
    if (bResolveRevision && !FindLatestRevision(path, name, paths::kExtStage)) return false;
    if (!CheckStageTrailer(path)) return false;

    auto loaded = std::make_unique<cStageData>();
    if (LoadRecordFile(*loaded, path) != eLoadResult::Loaded) {
        ReportError("ステージファイル %s の読み込みに失敗しました！", SjisForDisplay(path).c_str());
        return false;
    }
    return AdoptLoadedStage(*loaded, rules, stage, pCopyOut);
}

bool AdoptLoadedStage(cStageData& loaded, const cStageLoadRules& rules, cStageData& stage, cStageData* pCopyOut) {
    loaded.PrepareForPlay(rules.database, rules.common, rules.bKeepTestFlows);
    if (!loaded.FindHero()) {
        ReportError("主人公が配置されていないのでプレイできません！");
        AppServices().PostCloseRequest();
        return false;
    }
    stage = std::move(loaded);
    if (pCopyOut) *pCopyOut = stage;
    return true;
}
