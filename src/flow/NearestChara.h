#pragma once
// The search for the character nearest to a point, by |dx| + |dy| between
// centres: the targeting command's "nearest character" and the shots that
// aim at or home in on the nearest member of a group. Candidates are
// active and not dead; among equal distances the first in the group's
// list wins.
#include <cstdint>

class cStageWorld;
class cChara;

// Where the search looks: on-screen characters first and off-screen ones
// only when there is none, everyone, or on-screen characters only.
enum eNearestRange : int { NEAR_SCREEN_FIRST = 0, NEAR_EVERYWHERE = 1, NEAR_SCREEN_ONLY = 2 };

struct sNearestSearch {
    double dX = 0, dY = 0;  // the point searched from (stage dots)
    int nRange = NEAR_SCREEN_FIRST;
    const cChara* pLeaveOut = nullptr;  // the searcher itself, when it is left out
    bool bSkipNoDamage = false;         // leave out "無敵" "ON (ショットが当たる)"
    bool bSkipShotsPass = false;        // leave out "無敵" "ON (ショットがすり抜ける)"
    bool bSkipBlockCharas = false;
    bool bOnlyCharaId = false;  // only characters of this "キャラID"
    uint8_t nCharaId = 0;
};

// Whether the character passes the search's filters (the searcher left
// out, invincibility, block characters, "キャラID"), whatever its state.
bool PassesFilters(const cChara& chara, const sNearestSearch& search);
// The nearest candidate of collision group nGroup (0..7; any other group
// has none), or null.
cChara* NearestInGroup(const cStageWorld& world, int nGroup, const sNearestSearch& search);
// The nearest of each group 0..7 first, then the nearest among those by
// the same rules.
cChara* NearestInAllGroups(const cStageWorld& world, const sNearestSearch& search);
