#pragma once
// Block characters are solid for every other character: landing on them,
// riding, being pushed and crushed by them. Gives 0, or 2 when the contact
// kills the character.
//
// A walking character that comes down onto a block character lands on it
// (trace "D Hit"); one that stands on a block character rides it: the
// platform's id in m_nPlatform, its x in m_dPlatformX and the rider's y
// relative to the platform's (rider y - platform y) in m_dPlatformOffsetY.
// A flying character never rides.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class cStageWorld;
class cStageRules;
class cChara;

int TouchBlockChara(cStageWorld& world, cStageRules& rules, cChara& chara);

// The block characters' horizontal extents filed by map column, so that a
// character finds the few it can meet without visiting them all. Filed
// extents are good while no block character's box has changed since
// (cChara::UpdateBoxes counts the changes); the world forgets them when it
// takes its list of block characters again.
class cBlockCharaIndex {
public:
    void Forget() { m_bFiled = m_bLooked = false; }
    // Whether the extents of this list may be used now: filed at the
    // current count of box changes, or filed now because the boxes held
    // still since the last look. Otherwise the caller walks the list.
    bool Ready(const std::vector<cChara*>& charas);
    // Calls f(i) once for the list index i of every character whose filed
    // extent overlaps x1..x2 (x1 <= its x2 and its x <= x2, edges
    // included), in list order. f must not query the index itself.
    template <class F>
    void Across(double x1, double x2, F&& f);

private:
    static constexpr double kColumnDots = 64;
    static constexpr int kMaxColumns = 4096;

    void File(const std::vector<cChara*>& charas);
    // The column of dot x, the outer columns taking everything beyond them.
    int Column(double x) const;
    bool Columns(double x1, double x2, int& first, int& last) const;

    // A character filed in a column: its list index and extent.
    struct sFiled {
        double x1, x2;
        uint32_t nIndex;
        bool Overlaps(double a1, double a2) const { return a1 <= x2 && x1 <= a2; }
    };
    std::vector<uint32_t> m_aStart;  // per column into m_aFiled; one more at the end
    std::vector<sFiled> m_aFiled;    // column by column, in list order
    std::vector<uint32_t> m_aFound;  // a query's list indices, across columns
    std::vector<uint32_t> m_aNext;   // while filing: the next free place of each column
    double m_dOrigin = 0;
    int m_nColumns = 0;
    double m_dLastColumn = 0;  // m_nColumns - 1
    uint64_t m_nFiledAt = 0, m_nLookedAt = 0;
    bool m_bFiled = false, m_bLooked = false;
};

template <class F>
void cBlockCharaIndex::Across(double x1, double x2, F&& f) {
    int first, last;
    if (!Columns(x1, x2, first, last)) return;
    const uint32_t begin = m_aStart[size_t(first)], end = m_aStart[size_t(last) + 1];
    if (first == last) {
        for (uint32_t k = begin; k < end; ++k)
            if (m_aFiled[k].Overlaps(x1, x2)) f(size_t(m_aFiled[k].nIndex));
        return;
    }
    // Across columns a character may be filed more than once: those that
    // overlap are gathered, then met in list order, each once.
    m_aFound.clear();
    for (uint32_t k = begin; k < end; ++k)
        if (m_aFiled[k].Overlaps(x1, x2)) m_aFound.push_back(m_aFiled[k].nIndex);
    std::sort(m_aFound.begin(), m_aFound.end());
    m_aFound.erase(std::unique(m_aFound.begin(), m_aFound.end()), m_aFound.end());
    for (uint32_t index : m_aFound) f(size_t(index));
}
