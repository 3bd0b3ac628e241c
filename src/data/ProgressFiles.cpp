/*
 * Saves and loads the progress record in the story slots and the challenge file, and lists the
 * slots for the save list. A save stamps the record with the local time before writing it. A load
 * reads the whole file and, only when it loaded, runs PrepareLoadedProgress: the record is first
 * normalized against the world map and system data, then the play mode's lives rule is applied.
 * ScanStorySlots reads each slot into a throwaway record only to learn its date.
 */
#include "data/ProgressFiles.h"

#include "core/Report.h"
#include "data/ProjectPaths.h"
#include "data/SystemData.h"
#include "data/UserFiles.h"
#include "platform/LocalTime.h"

namespace {

// Narrows each field of the platform's local time to 16 bits to fit SAVEDATE's stored layout.
SAVEDATE LocalSaveDate() {
    const LOCALDATETIME now = CurrentLocalTime();
    SAVEDATE date;
    date.wYear = static_cast<int16_t>(now.nYear);
    date.wMonth = static_cast<int16_t>(now.nMonth);
    date.wDayOfWeek = static_cast<int16_t>(now.nDayOfWeek);
    date.wDay = static_cast<int16_t>(now.nDay);
    date.wHour = static_cast<int16_t>(now.nHour);
    date.wMinute = static_cast<int16_t>(now.nMinute);
    date.wSecond = static_cast<int16_t>(now.nSecond);
    date.wMilliseconds = static_cast<int16_t>(now.nMilliseconds);
    return date;
}

// Shared body of LoadStory and LoadChallenge. Any result other than Loaded is passed back with the
// record left unprepared.
eLoadResult LoadForPlay(cProgress& progress, const std::string& path, int nPlayMode, const cWorldMap& worldMap,
                        const cSystemData& system) {
    const eLoadResult result = LoadRecordFileWhole(progress, path);
    if (result == eLoadResult::Loaded) PrepareLoadedProgress(progress, nPlayMode, worldMap, system);
    return result;
}

}  // namespace

// Normalize runs first, placing the map marker and filling the challenge results; the lives rule
// of nPlayMode follows.
void PrepareLoadedProgress(cProgress& progress, int nPlayMode, const cWorldMap& worldMap, const cSystemData& system) {
    progress.Normalize(worldMap, system);
    progress.ApplyLivesRule(system, nPlayMode);
}

std::string StorySavePath(int nSlot) {
    // Slots are 0-based but file numbers are 1-based. Slot 4 gives the prefix + "05.dat", and the
    // last slot, 98, gives "99.dat".
    return FormatText("%s%02d.dat", paths::kStoryPrefix, nSlot + 1);
}

bool SaveStory(cProgress& progress, int nSlot, STORYSLOT* pSummary) {
    progress.m_SaveDate = LocalSaveDate();
    // The date is stamped before the write, so after a failed write the record holds the new date
    // while the summary keeps its old one.
    if (!SaveRecordFile(progress, StorySavePath(nSlot))) return false;
    if (pSummary) *pSummary = {true, progress.m_SaveDate};
    return true;
}

bool SaveChallenge(cProgress& progress) { return SaveRecordFile(progress, paths::kChallenge); }

eLoadResult LoadStory(cProgress& progress, int nSlot, const cWorldMap& worldMap, const cSystemData& system) {
    return LoadForPlay(progress, StorySavePath(nSlot), PLAYMODE_STORY, worldMap, system);
}

eLoadResult LoadChallenge(cProgress& progress, const cWorldMap& worldMap, const cSystemData& system) {
    return LoadForPlay(progress, paths::kChallenge, PLAYMODE_CHALLENGE, worldMap, system);
}

std::vector<STORYSLOT> ScanStorySlots() {
    std::vector<STORYSLOT> slots(kStorySlotCount);
    for (int slot = 0; slot < kStorySlotCount; ++slot) {
        cProgress progress;
        // The record is not prepared for play. A slot that fails to load for any reason stays
        // unused with a zero date.
        if (LoadRecordFile(progress, StorySavePath(slot)) == eLoadResult::Loaded)
            slots[slot] = {true, progress.m_SaveDate};
    }
    return slots;
}

std::string SlotDateText(const SAVEDATE& date) {
    // Seconds, milliseconds and the day of the week are not shown, and the trailing newline is
    // part of the text.
    return FormatText("%04d/%02d/%02d %02d:%02d\n", date.wYear, date.wMonth, date.wDay, date.wHour, date.wMinute);
}
