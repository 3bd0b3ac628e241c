/*
 * Draws the ranking window and chooses which genre it shows. Ranks reads the play mode's rules to
 * decide whether a genre is ranked. RankedGenres counts those genres and drives both the genre
 * stepping in NextRankingGenre and the switch hint in DrawRanking, which lays the entries out in
 * 16-dot rows.
 */
#include "stage/RankingWindow.h"

#include <cstdio>

#include "data/Progress.h"
#include "data/RankingSet.h"
#include "data/SystemData.h"
#include "gfx/Blit.h"
#include "gfx/Font.h"
#include "gfx/SystemFonts.h"
#include "gfx/SystemSurfaces.h"

namespace {

constexpr int kFont = 1;
constexpr int kCell = 16;  // the font's pitch: one character, one row
constexpr int kFirstGenreTitle = 5;  // system messages 5..9
constexpr int kSwitchHint = 24;      // "Vキーでジャンルの切り替え"
constexpr int kClearTimeColumn = 8;

bool Ranks(const cSystemData& system, int nPlayMode, int genre) {
    const auto& rules = system.m_aModeRule;
    // A genre is ranked only when the mode exists, keeps rankings at all, and has a nonzero flag
    // for that genre; any out-of-range index counts as not ranked.
    if (!rules.InRange(nPlayMode) || !rules.Items()[size_t(nPlayMode)].m_bRanking) return false;
    const auto& flags = rules.Items()[size_t(nPlayMode)].m_abRule;
    return flags.InRange(genre) && flags.Items()[size_t(genre)] != 0;
}

const std::string& Message(const cSystemData& system, int n) {
    // A missing message yields a reference to one static empty string, so the returned reference
    // stays valid after the call.
    static const std::string none;
    return system.m_aszMessage.InRange(n) ? system.m_aszMessage.Items()[size_t(n)] : none;
}

int Digits(int32_t value) { return int(std::to_string(value).size()); }

}  // namespace

std::string ClearTimeText(int32_t nHundredths) {
    char text[32];
    // Minutes are not wrapped; e.g. 12345 hundredths gives 12345 / 6000 = 2 minutes, 123 % 60 = 3
    // seconds and 45 hundredths.
    std::snprintf(text, sizeof text, "%02d:%02d.%02d", nHundredths / 6000, nHundredths / 100 % 60, nHundredths % 100);
    return text;
}

int RankedGenres(const cSystemData& system, int nPlayMode) {
    int n = 0;
    for (int genre = 0; genre < kRankingGenreCount; ++genre) n += Ranks(system, nPlayMode, genre);
    return n;
}

void NextRankingGenre(cProgress& progress, const cSystemData& system, int nPlayMode, int nStep) {
    // This early return keeps the search loop below from running forever when no genre is ranked.
    if (RankedGenres(system, nPlayMode) == 0) return;
    int& genre = progress.m_nRankingGenre;
    // A stored genre out of range is reset to 0 first, so the modulo stepping starts inside the
    // table.
    if (genre < 0 || genre >= kRankingGenreCount) genre = 0;
    // With step 0 a genre that is already ranked stays; otherwise the loop advances, wrapping at
    // kRankingGenreCount, until it reaches a ranked genre, which exists because the count above is
    // nonzero.
    if (nStep == 1) genre = (genre + 1) % kRankingGenreCount;
    while (!Ranks(system, nPlayMode, genre)) genre = (genre + 1) % kRankingGenreCount;
}

void DrawRanking(DDSURFACEDATA* dst, int x, int y, const sRankingView& view, const cSystemData& system) {
    if (!view.pSet || !view.pSet->m_aGenre.InRange(view.nGenre)) return;
    const cRankingGenre& genre = view.pSet->m_aGenre.Items()[size_t(view.nGenre)];
    const auto& entries = genre.m_aEntry.Items();
    cFont& font = SystemFont(kFont);
    font.DrawWindow(dst, x + 1, y + 1, 270, 350);
    const std::string& title = Message(system, kFirstGenreTitle + view.nGenre);
    // Names are shown as typed: lower-case letters stay letters.
    constexpr bool kNoSymbols = true;
    font.DrawText(dst, x, y, (view.bEnglish ? "Ranking     " : "ランキング    ") + title, kNoSymbols);

    const bool clearTime = view.nGenre == kClearTimeGenre;
    // Other values are right-aligned to the digit count of the first entry's value; e.g. a first
    // value of 12345 gives 5 columns, so 42 starts three cells further right, at x + 128 + 48.
    const int column = clearTime ? kClearTimeColumn : entries.empty() ? 1 : Digits(entries[0].m_nValue);
    int row = y;
    for (size_t i = 0; i < entries.size(); ++i) {
        // The row advances before the unused check, so an unused entry leaves an empty line and
        // each rank stays tied to its index.
        row += kCell;
        const cRankingEntry& entry = entries[i];
        if (!entry.m_bUsed) continue;
        font.DrawText(dst, x + 16, row, std::to_string(i + 1), kNoSymbols);
        font.DrawText(dst, x + 64, row, entry.m_szName, kNoSymbols);
        if (clearTime) {
            font.DrawText(dst, x + 144, row, ClearTimeText(entry.m_nValue), kNoSymbols);
        } else {
            const std::string value = std::to_string(entry.m_nValue);
            font.DrawText(dst, x + 128 + kCell * (column - int(value.size())), row, value, kNoSymbols);
        }
    }
    // The hint is centred on x + 136, the middle of the 272-dot area, one row below the last
    // entry.
    if (RankedGenres(system, view.nPlayMode) >= 2) {
        const std::string& hint = Message(system, kSwitchHint);
        int w = 0, h = 0;
        font.MeasureText(hint, w, h);
        font.DrawText(dst, x + 136 - w / 2, row + kCell, hint, kNoSymbols);
    }
    // The marker is a 16 x 16 picture from the accessory surface at the left edge of the
    // highlighted row; row 0 is the first entry below the title.
    if (view.nHighlight >= 0)
        DDBlt(dst, x, y + kCell * (view.nHighlight + 1), kCell, kCell, &SystemSurface(kSurfaceAccessory), 16, 48,
              BLT_TRANSPARENT);
}
