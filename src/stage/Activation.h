#pragma once
// Which objects take part in a sub-step, decided at its start. The hero
// always does. A character or an item is active while its appearance
// conditions hold (with the hero as subject; a once-entry stays active
// after they held once). An active character is present, that is it acts
// and moves, while it is in its active range or a character of its touch
// group is; on screen means its body overlaps the view. Shots are always
// active.
class cStageWorld;
class cStageRules;
class cChara;

void ActivateObjects(cStageWorld& world, cStageRules& rules);
