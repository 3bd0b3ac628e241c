#pragma once
// The ranking window (270 x 350, drawn into a 272 x 352 area): the genre's
// title, its entries with rank, name and value (clear times as mm:ss.hh),
// the hint for switching genres when the play mode has more than one, and
// a marker at a highlighted row. And the choice of the genre shown, which
// skips the genres the play mode leaves out.
#include <cstdint>
#include <string>

class cProgress;
class cRankingSet;
class cSystemData;
struct DDSURFACEDATA;

inline constexpr int kRankingWindowWidth = 272;
inline constexpr int kRankingWindowHeight = 352;
inline constexpr int kClearTimeGenre = 2;

// "02:03.45" for 12345 hundredths (minutes at least two digits).
std::string ClearTimeText(int32_t nHundredths);
// The genres the play mode ranks (none when it keeps no rankings).
int RankedGenres(const cSystemData& system, int nPlayMode);
// nStep 1: on to the next genre the mode ranks (round from the last);
// nStep 0: only away from a genre it does not rank. Nothing when it ranks none.
void NextRankingGenre(cProgress& progress, const cSystemData& system, int nPlayMode, int nStep);

struct sRankingView {
    const cRankingSet* pSet = nullptr;
    int nGenre = 0;
    int nHighlight = -1;  // a row to mark, or -1
    int nPlayMode = 0;
    bool bEnglish = false;
};
void DrawRanking(DDSURFACEDATA* dst, int x, int y, const sRankingView& view, const cSystemData& system);
