#pragma once
// A ranking file: per genre (score, remaining time, clear time, remaining
// HP, remaining SP) a list of entries. Kept per stage file and play mode.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/Record.h"

class cRankingEntry : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;

    int32_t m_bUsed = 0;
    int32_t m_nValue = 0;
    std::string m_szName;
};

class cRankingGenre : public cRecord {
public:
    void RegisterFields(cFieldDeclarations& decl, int nVersion) override;
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;

    int32_t m_bHigherBetter = 1;
    cVector<cRankingEntry> m_aEntry;
};

inline constexpr int kRankingGenreCount = 5;
inline constexpr int kRankingEntryCount = 20;

class cRankingSet : public cRecord {
public:
    // A fresh set: five genres of 20 empty entries.
    cRankingSet();
    void VisitSections(cSectionVisitor& visitor, int nVersion) override;
    void AfterRead(int nReadVersion) override;

    cVector<cRankingGenre> m_aGenre;
};

// The play mode's folder + the stage file's name without its folder +
// "rkg"; empty for a mode that keeps no ranking files.
std::string RankingFilePath(int nPlayMode, std::string_view stageFile);

// Where a new value would enter the genre: the first unused entry or the
// first one it beats (an equal value does not beat); -1 when none.
int FindRankPos(const cRankingGenre& genre, int32_t nValue);
// Inserts a used entry at FindRankPos (at the end when -1) and drops the
// last entry, so the genre keeps its length: a value that enters nowhere is
// not kept.
void InsertRank(cRankingGenre& genre, const std::string& name, int32_t nValue);

// The ranking of a stage file in a play mode; a fresh set when the file is
// missing or damaged, or the mode keeps no rankings.
cRankingSet LoadRanking(int nPlayMode, std::string_view stageFile);
// False when it cannot be written (or the mode keeps no rankings).
bool SaveRanking(cRankingSet& set, int nPlayMode, std::string_view stageFile);

// The ranking set of the stage being played or shown, process-wide.
cRankingSet& RankingNow();
