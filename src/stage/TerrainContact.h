#pragma once
// What the block map does to characters: the collision kind of a cell as a
// character sees it, the probes along a character's edges, the pushes out
// of blocks with their triggers, the screen limits, and the floor effects
// and block events under the feet. Each test gives 0, or 2 when the contact
// kills the character (FloorEffect and FloorEvent also 1: stage cleared).
class cStageWorld;
class cStageRules;
class cChara;
class cMapCell;

// The cell under map dot (x, y); outside the runtime map an empty cell.
cMapCell& CellAt(cStageWorld& world, double x, double y);
// The cell's collision kind (0 passes, 1 solid, 2 deadly for the hero) for
// a member of group: its appearance conditions first (with the hero as
// subject; once held, a once-cell stays), then its pass group.
int HitKind(cStageWorld& world, cStageRules& rules, cMapCell& cell, int nGroup);
// Whether one of the four corners of the character's body lies in a cell
// it cannot pass (top-left, top-right, bottom-left, bottom-right).
bool CornerInBlock(cStageWorld& world, cStageRules& rules, const cChara& chara);

// The block tests after a move: walls (order by the horizontal speed),
// then floor and ceiling (order by the vertical speed); a flier that stops
// at blocks always tests right and bottom first. Pushes put the edge on the
// block boundary and fire triggers 9-15 through rules.RunTrigger. Every
// probe point asks HitKind once, in order.
int TouchX(cStageWorld& world, cStageRules& rules, cChara& chara);
int TouchY(cStageWorld& world, cStageRules& rules, cChara& chara);
// The second tests, right then left and bottom then top. They only push:
// finding nothing under the feet (as right after a landing) neither forgets
// the floor nor counts towards falling.
int TouchX2(cStageWorld& world, cStageRules& rules, cChara& chara);
int TouchY2(cStageWorld& world, cStageRules& rules, cChara& chara);
// The view's edges, on an axis that scrolls by itself or for a flier;
// ScreenY gives 2 for a walking character held at the bottom.
int ScreenX(cStageWorld& world, cChara& chara);
int ScreenY(cStageWorld& world, cChara& chara);
// Springs, jump bans, speed floors and conveyors under a walking character.
int FloorEffect(cStageWorld& world, cStageRules& rules, cChara& chara);
// The item event of the floor under the hero, at most once per 60 frames
// on one cell; its result is that of the item's commands.
int FloorEvent(cStageWorld& world, cStageRules& rules, cChara& hero);
