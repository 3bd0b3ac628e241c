/*
 * Builds, upgrades, reads and writes per-stage ranking sets. A set holds five genres of twenty
 * entries, and each genre's direction comes from kHigherBetter. FindRankPos finds where a value
 * belongs; InsertRank puts it there, shifts the rest down and drops the last entry, so the genre
 * keeps its length. Ranking files live in the play mode's folder, and RankingNow holds the set in
 * use.
 */
#include "data/RankingSet.h"

#include "core/PathOps.h"
#include "data/ProjectPaths.h"
#include "data/SystemData.h"
#include "data/UserFiles.h"

namespace {
// Lower is better only for the clear time.
constexpr int32_t kHigherBetter[kRankingGenreCount] = {1, 1, 0, 1, 1};
}  // namespace

void cRankingEntry::RegisterFields(cFieldDeclarations& decl, int) {
    T4_FIELD(decl, m_bUsed);
    T4_FIELD(decl, m_nValue);
    T4_STRING(decl, m_szName);
}

void cRankingGenre::RegisterFields(cFieldDeclarations& decl, int) { T4_FIELD(decl, m_bHigherBetter); }

void cRankingGenre::VisitSections(cSectionVisitor& visitor, int) { visitor.Records("m_aEntry", m_aEntry); }

cRankingSet::cRankingSet() {
    m_aGenre.resize(kRankingGenreCount);
    for (int i = 0; i < kRankingGenreCount; ++i) {
        // Genre index 2, the clear time, is the only genre where a lower value ranks first.
        m_aGenre[i].m_bHigherBetter = kHigherBetter[i];
        m_aGenre[i].m_aEntry.resize(kRankingEntryCount);
    }
}

void cRankingSet::VisitSections(cSectionVisitor& visitor, int) { visitor.Records("m_aGenre", m_aGenre); }

void cRankingSet::AfterRead(int nReadVersion) {
    // Remaining HP and SP became genres after version 180.
    if (nReadVersion <= 180) {
        // An old file may hold fewer genres; the missing ones are appended with twenty empty
        // entries each. The resize then cuts the list to five in case the file held more.
        for (size_t i = m_aGenre.size(); i < kRankingGenreCount; ++i)
            m_aGenre.emplace_back().m_aEntry.resize(kRankingEntryCount);
        m_aGenre.resize(kRankingGenreCount);
        // Appended genres already default to 1, so these lines also overwrite whatever an old file
        // stored for genres 3 and 4.
        m_aGenre[3].m_bHigherBetter = 1;
        m_aGenre[4].m_bHigherBetter = 1;
    }
}

std::string RankingFilePath(int nPlayMode, std::string_view stageFile) {
    const char* folder = nPlayMode == PLAYMODE_STORY       ? paths::kStoryFolder
                         : nPlayMode == PLAYMODE_CHALLENGE ? paths::kChallengeFolder
                         : nPlayMode == PLAYMODE_FREE      ? paths::kFreeFolder
                                                           : nullptr;
    // Any other play mode has no folder and yields an empty path. LoadRanking and SaveRanking
    // treat an empty path as no rankings.
    if (!folder) return {};
    // The extension is appended to the stripped name as it stands, with no separator added here.
    return folder + StripDirectory(stageFile) + paths::kExtRanking;
}

int FindRankPos(const cRankingGenre& genre, int32_t nValue) {
    const auto& entries = genre.m_aEntry.Items();
    for (size_t i = 0; i < entries.size(); ++i) {
        const cRankingEntry& entry = entries[i];
        // When higher is better, a stored 500 is beaten by 600 but not by 500. For the clear time,
        // a stored 90 is beaten by 80.
        const bool beaten = genre.m_bHigherBetter ? entry.m_nValue < nValue : entry.m_nValue > nValue;
        // The first unused entry is taken even when used entries follow it.
        if (!entry.m_bUsed || beaten) return int(i);
    }
    return -1;
}

void InsertRank(cRankingGenre& genre, const std::string& name, int32_t nValue) {
    auto& entries = genre.m_aEntry.Items();
    // With no entries there is nothing to drop, so the value is not kept.
    if (entries.empty()) return;
    const int pos = FindRankPos(genre, nValue);
    cRankingEntry entry;
    entry.m_bUsed = 1;
    entry.m_szName = name;
    entry.m_nValue = nValue;
    // With 20 entries and pos 3, the new entry becomes index 3 and the former index 19 falls off.
    // With pos -1, the value is appended and then popped straight away.
    entries.insert(pos < 0 ? entries.end() : entries.begin() + pos, std::move(entry));
    entries.pop_back();
}

cRankingSet LoadRanking(int nPlayMode, std::string_view stageFile) {
    const std::string path = RankingFilePath(nPlayMode, stageFile);
    return path.empty() ? cRankingSet() : LoadRankingSet(path);
}

bool SaveRanking(cRankingSet& set, int nPlayMode, std::string_view stageFile) {
    const std::string path = RankingFilePath(nPlayMode, stageFile);
    return !path.empty() && SaveRecordFile(set, path);
}

// A function-local static: created on first use and shared by every caller.
cRankingSet& RankingNow() {
    static cRankingSet set;
    return set;
}
