/*
 * Reads a stage file for play in two steps. First the raw bytes are checked for the trailer that
 * files from version 174 on must end with. Then they are parsed into a separate stage, which
 * AdoptLoadedStage prepares, checks for a hero and moves into the caller's stage. A damaged
 * trailer or a missing hero also posts a close request, while a read or parse failure only
 * reports.
 */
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

// Shared by both refusals: formats the message with the displayable path, then posts the close
// request.
void RefuseStage(const char* format, const std::string& path) {
    ReportError(format, SjisForDisplay(path).c_str());
    AppServices().PostCloseRequest();
}

}  // namespace

bool StageTrailerIntact(std::span<const uint8_t> bytes) {
    cByteReader in(bytes);
    uint32_t version = 0;
    // A file too short to hold a version, or older than 174, passes unchecked.
    if (!in.ReadU32(version) || version < kCheckedTrailerVersion) return true;
    uint32_t trailer = 0;
    // With fewer than 8 bytes the trailer read is skipped, so trailer stays 0 and is compared as
    // 0.
    if (bytes.size() >= 8) {
        cByteReader tail(bytes.subspan(bytes.size() - 4));
        tail.ReadU32(trailer);
    }
    return trailer == STAGE_FILE_TRAILER;
}

bool CheckStageTrailer(const std::string& path) {
    std::vector<uint8_t> bytes;
    // An unreadable file passes here; the load that follows reports it.
    if (!ReadFileBytes(path, bytes) || StageTrailerIntact(bytes)) return true;
    RefuseStage(kDamagedStageMessage, path);
    return false;
}

bool LoadStageFile(cStageData& stage, const std::string& name, bool bResolveRevision, const cStageLoadRules& rules,
                   cStageData* pCopyOut) {
    std::string path = name;
    // A missing revision gives false without any message.
    if (bResolveRevision && !FindLatestRevision(path, name, paths::kExtStage)) return false;

    // One read serves the trailer check and the parse.
    std::vector<uint8_t> bytes;
    const bool bRead = ReadFileBytes(path, bytes);
    if (bRead && !StageTrailerIntact(bytes)) {
        RefuseStage(kDamagedStageMessage, path);
        return false;
    }
    auto loaded = std::make_unique<cStageData>();
    std::string error;
    // When the read failed, parsing is skipped by the short circuit and only the general failure
    // line appears; a parse failure first adds the damaged-file report carrying the parser's error
    // text.
    if (!bRead || !ParseRecordFile(*loaded, bytes, {}, &error)) {
        if (bRead) ReportDamagedFile(path, error);
        ReportError("ステージファイル %s の読み込みに失敗しました！", SjisForDisplay(path).c_str());
        return false;
    }
    return AdoptLoadedStage(*loaded, rules, stage, pCopyOut);
}

bool AdoptLoadedStage(cStageData& loaded, const cStageLoadRules& rules, cStageData& stage, cStageData* pCopyOut) {
    loaded.PrepareForPlay(rules.database, rules.common, rules.bKeepTestFlows);
    if (!loaded.FindHero()) {
        ReportError("%s", kNoHeroMessage);
        AppServices().PostCloseRequest();
        return false;
    }
    // The caller's stage is replaced only after the hero check, and pCopyOut receives the already
    // prepared state, not the raw parse.
    stage = std::move(loaded);
    if (pCopyOut) *pCopyOut = stage;
    return true;
}
