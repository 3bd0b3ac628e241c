/*
 * Takes items for the hero slot by slot and applies an item's record. The hero's touched list lets
 * an item that stays be taken once per touch rather than on every sub-step.
 */
#include "stage/Items.h"

#include <algorithm>

#include "flow/CommandTable.h"
#include "flow/FlowRun.h"
#include "stage/StageMessage.h"
#include "stage/StageRules.h"
#include "stage/StageServices.h"
#include "stage/StageWorld.h"

namespace {

constexpr int kFirstRecordSoundSlot = 16;  // slot of Sound database record n: 16 + n

enum ePickup : int { PICKUP_GOES = 0, PICKUP_STAYS = 1, PICKUP_NEVER = 2 };

bool Touching(const cPlayer& hero, int id) {
    return std::find(hero.m_anTouchedItem.begin(), hero.m_anTouchedItem.end(), id) != hero.m_anTouchedItem.end();
}

}  // namespace

int PickUpItems(cStageWorld& world, cStageRules& rules) {
    cPlayer* hero = world.m_pHero.get();
    if (!hero || !hero->Alive()) return RESULT_RUNNING;
    std::vector<int>& touched = hero->m_anTouchedItem;
    // Ids of items no longer in the list are dropped first, so the list holds only items that
    // still exist.
    std::erase_if(touched, [&world](int id) { return world.m_lstItem.Find(id) == nullptr; });
    for (size_t i = 0; i < world.m_lstItem.Slots(); ++i) {
        cItem* item = world.m_lstItem.Slot(i);
        if (!item || !item->m_bActive || item->m_bTaken || item->m_nPickup == PICKUP_NEVER) continue;
        const bool overlaps = item->m_Box.Overlaps(hero->m_boxItem);
        const bool stays = item->m_nPickup == PICKUP_STAYS;
        if (!overlaps) {
            if (stays) std::erase(touched, item->m_nId);
            continue;
        }
        rules.RunTrigger(world, *hero, TRIGGER_ITEM_HIT);
        if (stays) {
            if (Touching(*hero, item->m_nId)) continue;
            touched.push_back(item->m_nId);
        }
        // The commands may remove the item: what they need of it is kept.
        const int id = item->m_nId;
        const int result = rules.ApplyItemPickup(world, item->m_Record, *hero);
        if (!stays) {
            // Looked up again by id because the commands may have removed the item; if it is gone,
            // it is not removed a second time.
            if (cItem* taken = world.m_lstItem.Find(id)) {
                taken->m_bTaken = true;
                world.RemoveItem(*taken);
            }
        }
        // The item is removed before the result is returned, so a clear or a hero's death still
        // leaves it taken.
        if (result != RESULT_RUNNING) return result;
    }
    return RESULT_RUNNING;
}

int ApplyItem(cStageWorld& world, cStageRules& rules, const cItemRecord& item, cChara& hero) {
    // The picture shows only when the one taking the item is the stage's hero, not another
    // character.
    if (item.m_bPickupEffect)
        if (world.m_pHero.get() == &hero)
            AddPopup(world, MESSAGE_PICTURE, item.m_nGraphicKind, item.m_nGraphicNo, item.m_nGraphicCell);
    // Record sound 3, for example, plays system slot 19.
    if (item.m_nPickupSound > 0) StageServices().PlaySystemSound(kFirstRecordSoundSlot + item.m_nPickupSound);
    return RunItemCommands(world, rules, hero, item.m_aCommand);
}
