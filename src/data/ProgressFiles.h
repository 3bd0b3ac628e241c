#pragma once
// The files that hold a progress record: the story save slots and the
// challenge file.
#include <string>
#include <vector>

#include "data/Progress.h"
#include "data/RecordFile.h"

class cSystemData;
class cWorldMap;

// The save list always offers this many story slots.
inline constexpr int kStorySlotCount = 99;

// What the save list shows of one slot.
struct STORYSLOT {
    bool bUsed = false;
    SAVEDATE date;
};

// "user_data\story\Story" + (slot + 1) in two digits + ".dat": slot 0 is Story01.dat.
std::string StorySavePath(int nSlot);

// Stamps the progress with the local time and writes it to the slot; on
// success the slot's summary (when given) shows the new date.
bool SaveStory(cProgress& progress, int nSlot, STORYSLOT* pSummary = nullptr);
bool SaveChallenge(cProgress& progress);

// Makes a progress record just read ready for play in play mode nPlayMode:
// the marker on the map, one result per challenge stage and the lives rule
// of the mode.
void PrepareLoadedProgress(cProgress& progress, int nPlayMode, const cWorldMap& worldMap, const cSystemData& system);

// Loads the slot (or the challenge file) into progress, made ready for
// play as above. progress is unchanged unless it loaded.
eLoadResult LoadStory(cProgress& progress, int nSlot, const cWorldMap& worldMap, const cSystemData& system);
eLoadResult LoadChallenge(cProgress& progress, const cWorldMap& worldMap, const cSystemData& system);

// Reads the date of every slot that has a readable save.
std::vector<STORYSLOT> ScanStorySlots();
// The save list's date line: "YYYY/MM/DD hh:mm\n".
std::string SlotDateText(const SAVEDATE& date);
