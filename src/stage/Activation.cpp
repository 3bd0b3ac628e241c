/*
 * Sets the activity flags of the hero, characters, items and shots for each sub-step, from their
 * appearance conditions and the view box. Characters go through two passes over the list. First,
 * ActivateChara decides whether each one is active, on screen and in range, and marks its byte in
 * the world's group-touch bytes. Then DecidePresence makes a character present when it is in range
 * or its group's byte was marked. The bytes are cleared first, and every mark must be made before
 * any presence is decided, so the two passes cannot be merged.
 */
#include "stage/Activation.h"

#include "core/RangeFault.h"
#include "stage/StageRules.h"
#include "stage/StageWorld.h"

namespace {

// The active ranges of a computer character.
enum eActiveRange : int { RANGE_SCREEN = 0, RANGE_SCREEN_X = 1, RANGE_SCREEN_Y = 2, RANGE_ANYWHERE = 3 };
// With this choice a character that was present once stays in range.
constexpr int kStayOncePresent = 1;

// The bounds are inclusive, so boxes that only share an edge count as overlapping.
bool OverlapsX(const sBox& a, const sBox& b) { return a.x1 <= b.x2 && b.x1 <= a.x2; }
bool OverlapsY(const sBox& a, const sBox& b) { return a.y1 <= b.y2 && b.y1 <= a.y2; }

sBox BodyOf(const cChara& chara) { return {chara.m_dX, chara.m_dY, chara.m_dX2, chara.m_dY2}; }

// No conditions, a once-entry whose conditions held before, or conditions
// that hold now; a success is remembered.
template <class Record>
bool Appears(cStageWorld& world, cStageRules& rules, Record& record, bool& bCondMet) {
    if (record.m_aCondition.empty()) return true;
    // bCondMet is the caller's own flag; it is set on the first success and never cleared here.
    if (record.m_bCondOnce && bCondMet) return true;
    cChara* hero = world.m_pHero.get();
    if (!hero || !rules.CheckConditions(world, record.m_aCondition, record.m_nCondMode, *hero)) return false;
    bCondMet = true;
    return true;
}

bool InRange(const cChara& chara, const sBox& body, const sBox& view) {
    if (chara.m_bWasPresent && chara.m_Record.m_nStayActive == kStayOncePresent) return true;
    switch (chara.m_Record.m_nActiveRange) {
    case RANGE_ANYWHERE: return true;
    case RANGE_SCREEN_X: return OverlapsX(body, view);
    case RANGE_SCREEN_Y: return OverlapsY(body, view);
    // RANGE_SCREEN and any unlisted value need overlap on both axes.
    default: return OverlapsX(body, view) && OverlapsY(body, view);
    }
}

// The character's byte of the stage's group-touch bytes; null when it
// belongs to no touch group.
uint8_t* TouchByte(cStageWorld& world, const cChara& chara) {
    if (!chara.m_Record.m_bTouchGroup) return nullptr;
    long long n = chara.m_Record.m_nTouchGroup;
    // A group number outside the bytes is reported and then falls back to byte 0.
    if (n < 0 || n >= kGroupTouchBytes) {
        ReportRangeFault(eRangeKind::Vector, n, kGroupTouchBytes, sizeof(uint8_t));
        n = 0;
    }
    return &world.m_abGroupTouch[size_t(n)];
}

void ActivateChara(cStageWorld& world, cStageRules& rules, cChara& chara, const sBox& view) {
    chara.m_bActive = Appears(world, rules, chara.m_Record, chara.m_bCondMet);
    // All three flags are cleared first, so an inactive character keeps none of them from the last
    // sub-step.
    chara.m_bOnScreen = chara.m_bInRange = false;
    if (!chara.m_bActive) return;
    const sBox body = BodyOf(chara);
    chara.m_bOnScreen = OverlapsX(body, view) && OverlapsY(body, view);
    chara.m_bInRange = InRange(chara, body, view);
    if (chara.m_bInRange)
        if (uint8_t* touch = TouchByte(world, chara)) *touch = 1;
}

// After every character has marked its touch group.
void DecidePresence(cStageWorld& world, cChara& chara) {
    // A character already in range does not need to look at its group's byte.
    const uint8_t* touch = chara.m_bActive && !chara.m_bInRange ? TouchByte(world, chara) : nullptr;
    chara.m_bPresent = chara.m_bActive && (chara.m_bInRange || (touch && *touch));
    if (chara.m_bPresent) chara.m_bWasPresent = true;
}

}  // namespace

void ActivateObjects(cStageWorld& world, cStageRules& rules) {
    if (cPlayer* hero = world.m_pHero.get()) hero->m_bActive = hero->m_bPresent = hero->m_bOnScreen = true;
    world.m_abGroupTouch.fill(0);
    const sBox view = world.ViewBox();
    world.m_lstChara.ForEach([&](cChara& chara) { ActivateChara(world, rules, chara, view); });
    world.m_lstChara.ForEach([&](cChara& chara) { DecidePresence(world, chara); });
    world.m_lstItem.ForEach([&](cItem& item) {
        item.m_bActive = Appears(world, rules, item.m_Record, item.m_bCondMet);
        // An inactive item is never on screen, whatever its box.
        item.m_bOnScreen = item.m_bActive && item.m_Box.Overlaps(view);
    });
    world.m_lstShot.ForEach([&](cShot& shot) {
        shot.m_bActive = true;
        shot.m_bOnScreen = shot.m_Box.Overlaps(view);
    });
}
