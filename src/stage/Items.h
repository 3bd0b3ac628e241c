#pragma once
// Items the hero picks up, and what taking an item does. One routine
// applies an item for every way the hero gets one: touching it, a
// character's dropped item, a shot's bonus and a block's item event.
class cStageWorld;
class cStageRules;
class cChara;
class cItemRecord;


// The pick-ups of one sub-step: every active item the hero's pick-up box
// overlaps fires the hero's item trigger and is taken, except one that
// is never taken and one that stays and is still touched from before (it
// is taken again once the hero has let go of it). A taken item that goes
// when taken is removed first; then a non-zero result of its commands
// (1 cleared, 2 hero killed) ends the pass.
int PickUpItems(cStageWorld& world, cStageRules& rules);

// Taking item: its picture rising over the hero (when the item shows it),
// its sound, then its commands run for the hero; their result.
int ApplyItem(cStageWorld& world, cStageRules& rules, const cItemRecord& item, cChara& hero);

