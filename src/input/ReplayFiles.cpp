/*
 * Builds a cReplayFile from a recording, its start snapshot and the stage, and writes it in one
 * atomic step. Loading parses such a file, readies its stage through AdoptLoadedStage and then
 * installs its recording into g_ReplayNow. Each failure that is reported names the file.
 */
#include "input/ReplayFiles.h"

#include <memory>

#include "core/Report.h"
#include "core/ShiftJis.h"
#include "data/RecordFile.h"
#include "data/ReplayFile.h"
#include "input/Replay.h"
#include "platform/FileSystem.h"

bool SaveReplay(int which, const std::string& path, const cStageData& stage, const cStageData& pristine) {
    auto file = std::make_unique<cReplayFile>();
    // The image starts from the pristine copy. Only the palette, map blocks, stage characters and
    // map items come from the working stage.
    file->m_Stage = pristine;
    file->m_Stage.m_Palette = stage.m_Palette;
    file->m_Stage.m_MapBlocks = stage.m_MapBlocks;
    file->m_Stage.m_StageCharas = stage.m_StageCharas;
    file->m_Stage.m_MapItems = stage.m_MapItems;
    // The recording and snapshot are copied into the file object, so saving leaves the globals
    // unchanged.
    file->m_ReplayData = ReplayRecording(which).m_Data;
    file->m_Progress = ReplayStartSnapshot(which);
    if (WriteFileAtomic(path, SerializeRecordFile(*file))) return true;
    Report("replay file %s : cannot be written", SjisForDisplay(path).c_str());
    return false;
}

bool LoadReplay(const std::string& path, const cStageLoadRules& rules, cStageData& stage, cStageData& pristine,
                cProgress& progress) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes)) {
        Report("replay file %s : cannot be opened", SjisForDisplay(path).c_str());
        return false;
    }
    auto file = std::make_unique<cReplayFile>();
    std::string error;
    // The file is parsed into its own object, so a parse failure changes none of the outputs.
    if (!ParseRecordFile(*file, bytes, {}, &error)) {
        ReportDamagedFile(path, error);
        return false;
    }
    // The stage is adopted before the recording is installed, so a rejected stage leaves
    // g_ReplayNow and progress as they were.
    if (!AdoptLoadedStage(file->m_Stage, rules, stage, &pristine)) return false;
    g_ReplayNow.m_Data = std::move(file->m_ReplayData);
    // Rewinding makes playback start at the first frame.
    g_ReplayNow.ReplayRewind();
    // Without a stored play state, progress keeps its values.
    if (file->m_bHasProgress) progress = std::move(file->m_Progress);
    return true;
}
