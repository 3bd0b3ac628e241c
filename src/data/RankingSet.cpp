#include "data/RankingSet.h"

#include "core/PathOps.h"
#include "data/ProjectPaths.h"
#include "data/SystemData.h"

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
        m_aGenre[i].m_bHigherBetter = kHigherBetter[i];
        m_aGenre[i].m_aEntry.resize(kRankingEntryCount);
    }
}

void cRankingSet::VisitSections(cSectionVisitor& visitor, int) { visitor.Records("m_aGenre", m_aGenre); }

void cRankingSet::AfterRead(int nReadVersion) {
    // Remaining HP and SP became genres after version 180.
    if (nReadVersion <= 180) {
        for (size_t i = m_aGenre.size(); i < kRankingGenreCount; ++i)
            m_aGenre.emplace_back().m_aEntry.resize(kRankingEntryCount);
        m_aGenre.resize(kRankingGenreCount);
        m_aGenre[3].m_bHigherBetter = 1;
        m_aGenre[4].m_bHigherBetter = 1;
    }
}

std::string RankingFilePath(int nPlayMode, std::string_view stageFile) {
    const char* folder = nPlayMode == PLAYMODE_STORY       ? paths::kStoryFolder
                         : nPlayMode == PLAYMODE_CHALLENGE ? paths::kChallengeFolder
                         : nPlayMode == PLAYMODE_FREE      ? paths::kFreeFolder
                                                           : nullptr;
    if (!folder) return {};
    return folder + StripDirectory(stageFile) + paths::kExtRanking;
}
