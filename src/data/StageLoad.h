#pragma once
// Loading a stage file for play.
#include <cstdint>
#include <span>
#include <string>

#include "data/StageData.h"

// The refusals a player shows, also given by the data tool's check.
inline constexpr const char* kDamagedStageMessage = "ステージファイル %s が破損しています！";
inline constexpr const char* kNoHeroMessage = "主人公が配置されていないのでプレイできません！";

// True unless the bytes are a stage file of version 174 or later that does
// not end with the trailer.
bool StageTrailerIntact(std::span<const uint8_t> bytes);

// True when the file can be read: it is missing (the load reports that),
// older than 174, or ends with the trailer. A damaged trailer shows
// "ステージファイル %s が破損しています！", asks the main window to close and
// gives false.
bool CheckStageTrailer(const std::string& path);

struct cStageLoadRules {
    const cDatabase& database;
    const cPalette& common;  // the common palette as loaded, left untouched
    bool bKeepTestFlows = false;  // editor start or the System data's switch
};

// Loads name (with bResolveRevision: its newest "_NNN" revision) into
// stage, made ready for play, and copies the result into pCopyOut when
// given (the pristine copy a retry starts from). The file is parsed into a
// stage of its own, so stage is only replaced by a complete load. False,
// with the message shown, when the revision is missing (no message), the
// trailer is damaged, the file does not read, or no hero is placed.
bool LoadStageFile(cStageData& stage, const std::string& name, bool bResolveRevision, const cStageLoadRules& rules,
                   cStageData* pCopyOut = nullptr);

// The part of the load after parsing, for stages read from other files
// (replays): makes loaded ready for play, refuses it without a hero (message
// and close request), then moves it into stage and copies it into pCopyOut.
bool AdoptLoadedStage(cStageData& loaded, const cStageLoadRules& rules, cStageData& stage, cStageData* pCopyOut);
