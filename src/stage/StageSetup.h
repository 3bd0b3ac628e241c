#pragma once
// Building the runtime stage from the stage data: before the first frame,
// and again for a retry, the next area of a chain or a replay's restart.
#include <cstdint>
#include <optional>
#include <string>

#include <memory>

class cStageWorld;
class cStageRules;
class cStageData;
class cChara;
class cCharaRecord;
class cItem;
class cItemRecord;

// How the play was started, as the set-up needs it.
struct sStageStart {
    bool bReplay = false;      // a replay is being played
    bool bRecording = false;   // the input is recorded for F1/F2
    bool bTestPlay = false;    // the editor's test play
    bool bKeepTestFlows = false;  // test-only flows stay (editor start or the project's switch)
    std::string szReplayPath;  // the replay being played
    const cStageData* pPristine = nullptr;  // what a restart copies back
    uint32_t nowMs = 0;        // the millisecond clock, the seed of a recorded start
    std::optional<uint32_t> fixedSeed;  // used instead of the clock when set
};

// The set-up, in order: lists, a restart's copy of the pristine stage (or
// the replay reloaded), seed and replay snapshot, carried state, music,
// counters, camera, map, hero, characters, items, groups, removal options,
// shot-check schedule, timers, retry snapshot, the start triggers. False
// when it could not finish (the world is then marked failed: nothing of it
// runs until the program closes).
bool SetStage(cStageWorld& world, cStageRules& rules, const sStageStart& start, bool bRestart, bool bNewMusic);

// A character's settings as it starts, from its record (nPalette: its
// entry in the stage's character palette): status, size and body, physics.
// Placement and summons both make characters this way.
void InitChara(cChara& chara, const cCharaRecord& record, int nPalette, const cStageData& stage);
// Puts a character's body where its picture cell is centred on stage
// block (bx, by), moved by (dx, dy) dots.
void PlaceOnBlock(cChara& chara, int bx, int by, int dx, int dy);
// A new item of the record, on the block the record names.
std::unique_ptr<cItem> MakeItem(const cItemRecord& record, const cStageData& stage);

// The frame rate a stage asks for; 0 or below is a damaged setting: 60.
int StageFrameRate(const cStageData& stage);
