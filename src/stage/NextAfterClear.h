#pragma once
// Which scene follows a cleared stage: the next area of a numbered series,
// or by the way the play was started the replay again, the challenge list,
// the free stage again or the title, the world map (or the title, or the
// story from its start) after a story stage.
#include <functional>
#include <string>

class cStageWorld;
class cSystemData;
class cWorldMap;

// The base of a numbered series' file name (see cProgress::SetStageFile):
// the part before the last "-1".
std::string SeriesBase(const std::string& file);
// The series' file of area n: base, "-", n, "." and the current extension.
std::string SeriesAreaFile(const std::string& file, int nArea);

struct sClearedPlay {
    int nTitleAction = 0;   // 0, 1 story, 2 challenge, 3 free play, 4 replay
    bool bTestPlay = false; // the editor's test play
    int nNextArea = 0;      // the area the clear named; 0 none
    // Loads a stage file (its newest revision) to be played next; false
    // when it cannot be played.
    std::function<bool(const std::string& file)> loadStage;
    const cWorldMap* pWorldMap = nullptr;
};

// The scene kind to go to; the play state is brought up to date (carried
// hero state, area, challenge results and file, cleared flags, scores).
int NextAfterClear(cStageWorld& world, const sClearedPlay& play, const cSystemData& system, int nBgmNow);
