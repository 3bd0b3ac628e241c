/*
 * Decides the scene after a cleared stage and brings progress up to date along the way.
 * NextAfterClear first stores the carried hero state, then tries the next area of a series through
 * the caller's loadStage. Only when that does not happen does it branch on how the play was
 * started: ChallengeCleared for challenge play, or StoryCleared for story play, which relies on
 * StartingEntry and RecordStageScore.
 */
#include "stage/NextAfterClear.h"

#include <algorithm>
#include <climits>

#include "core/Report.h"
#include "core/Scene.h"
#include "data/ProgressFiles.h"
#include "data/SystemData.h"
#include "data/WorldMap.h"
#include "input/Replay.h"
#include "stage/CarryOut.h"
#include "stage/StageWorld.h"

namespace {

enum eTitleAction : int { TITLE_CHALLENGE = 2, TITLE_FREE = 3, TITLE_REPLAY = 4 };
enum eAfterStory : int { STORY_AGAIN = 1, STORY_TO_TITLE = 2 };

int ChallengeCleared(cProgress& progress, const cSystemData& system) {
    const int index = progress.m_nStageNo - 1;
    if (progress.m_aChallenge.InRange(index)) {
        cChallengeResult& result = progress.m_aChallenge.Items()[size_t(index)];
        result.m_bCleared = 1;
        if (progress.m_nTotal > result.m_nHighScore) {
            // The challenge total grows by the improvement over the old high score, computed in 64
            // bits and capped at INT32_MAX; e.g. a high score of 500 beaten with 800 adds 300.
            const int64_t gain = int64_t(progress.m_nTotal) - result.m_nHighScore;
            progress.m_nChallengeTotal =
                int32_t(std::min<int64_t>(INT32_MAX, int64_t(progress.m_nChallengeTotal) + gain));
            result.m_nHighScore = progress.m_nTotal;
        }
    }
    // The unlocked-stage counter moves one past the cleared stage but never beyond the stage
    // count; e.g. clearing stage 3 with counter 3 and 10 stages gives 4.
    if (progress.m_nStageNo >= progress.m_nStageCounter)
        progress.m_nStageCounter = std::min(progress.m_nStageNo + 1, system.m_nStageCount);
    // Saved even when the stage number had no challenge slot.
    SaveChallenge(progress);
    return SCENE_CHALLENGE_LIST;
}

// The world-map entry that started the stage: entry m_nValue04 of the
// stage point under the marker.
const cWorldEntry* StartingEntry(const cProgress& progress, const cWorldMap* map) {
    const cWorldPoint* point = map ? map->PointAt(progress.m_nMapX, progress.m_nMapY) : nullptr;
    if (!point || !point->m_aEntry.InRange(progress.m_nValue04)) return nullptr;
    return &point->m_aEntry.Items()[size_t(progress.m_nValue04)];
}

// The stage's best total; the series is kept under its first file.
void RecordStageScore(cProgress& progress) {
    for (cStageScore& score : progress.m_aStageScore) {
        // File names are compared exactly; the first match keeps the larger of its score and the
        // new total, and only a file with no entry yet gets one appended.
        if (score.m_szStageFile != progress.m_szStageFile) continue;
        score.m_nHighScore = std::max(score.m_nHighScore, progress.m_nTotal);
        return;
    }
    cStageScore& score = progress.m_aStageScore.emplace_back();
    score.m_szStageFile = progress.m_szStageFile;
    score.m_nHighScore = progress.m_nTotal;
}

int StoryCleared(cProgress& progress, const cWorldMap* map) {
    const cWorldEntry* entry = StartingEntry(progress, map);
    // Without a starting entry (no map, no point under the marker, or an entry index out of
    // range), the stage number itself is the cleared-flag index.
    const int flag = entry ? entry->m_nClearedFlag : progress.m_nStageNo;
    if (progress.m_anCleared.InRange(flag)) progress.m_anCleared.Items()[size_t(flag)] = 1;
    RecordStageScore(progress);
    const int after = entry ? entry->m_nValue6 : 0;
    if (after == STORY_TO_TITLE) return SCENE_TITLE;
    // Starting the story again counts one more round in m_nValue05, clears every cleared flag but
    // the first, and moves the marker to the map's start when a map is given.
    if (after == STORY_AGAIN) {
        ++progress.m_nValue05;
        auto& cleared = progress.m_anCleared.Items();
        std::fill(cleared.begin(), cleared.end(), 0);
        if (!cleared.empty()) cleared[0] = 1;  // as a new game has it
        if (map) {
            progress.m_nMapX = map->m_nStartX;
            progress.m_nMapY = map->m_nStartY;
        }
    }
    return SCENE_WORLD_MAP;
}

}  // namespace

std::string SeriesBase(const std::string& file) {
    // Only the last "-1" counts; e.g. "stage-1-1.dat" has the base "stage-1", and a name without
    // "-1" is its own base.
    const size_t mark = file.rfind("-1");
    return mark == std::string::npos ? file : file.substr(0, mark);
}

std::string SeriesAreaFile(const std::string& file, int nArea) {
    const size_t dot = file.rfind('.');
    const size_t separator = file.find_last_of("\\/");
    // A dot marks the extension only when it comes after the last path separator, so a dot in a
    // folder name is ignored; e.g. "maps/stage-1.dat" with area 3 gives "maps/stage-3.dat".
    const bool hasExtension = dot != std::string::npos && (separator == std::string::npos || dot > separator);
    const std::string extension = hasExtension ? file.substr(dot + 1) : std::string();
    return FormatText("%s-%d.%s", SeriesBase(file).c_str(), nArea, extension.c_str());
}

int NextAfterClear(cStageWorld& world, const sClearedPlay& play, const cSystemData& system, int nBgmNow) {
    cProgress& progress = world.m_Progress;
    // Carried state is stored before any scene is chosen, so it is kept whichever way play goes
    // on.
    if (world.m_Stage.m_bCarryOut) StoreCarriedState(world, progress, system, nBgmNow);

    const bool series = progress.m_bSeries != 0;
    if (play.nTitleAction != TITLE_REPLAY && !play.bTestPlay && series && play.nNextArea != 0) {
        const int oldArea = progress.m_nAreaNo;
        // The area is changed before the load is tried and put back when there is no loader or it
        // returns false; progress then stays on the old area and the branches below run.
        progress.m_nAreaNo = play.nNextArea;
        if (play.loadStage && play.loadStage(SeriesAreaFile(progress.m_szStageFile, play.nNextArea))) {
            // Free play going on to the next area resets the replay recordings.
            if (play.nTitleAction == TITLE_FREE) ResetReplayRecordings();
            return SCENE_STAGE;
        }
        progress.m_nAreaNo = oldArea;
    }

    switch (play.nTitleAction) {
    case TITLE_REPLAY:
        // A replay returns to the stage scene without touching progress.
        return SCENE_STAGE;
    case TITLE_CHALLENGE:
        return ChallengeCleared(progress, system);
    case TITLE_FREE:
        // Free play stays on the stage scene in a test play or outside a series; a finished series
        // goes to the title.
        return play.bTestPlay || !series ? SCENE_STAGE : SCENE_TITLE;
    default:
        // Any other action value, story included, is handled as story play.
        return StoryCleared(progress, play.pWorldMap);
    }
}
