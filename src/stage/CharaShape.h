#pragma once
// Bodies and hit boxes of characters and items, from the stage's size
// settings: the hero's or the computer characters', walking or flying,
// placed in the character's 32 x 32 picture cell and scaled by its giant
// factor.
#include "data/StageData.h"
#include "stage/StageObjects.h"

// Rebuilds the body size, its offset in the picture cell and the three
// boxes for the character's current kind, flying state and giant factor.
// The position is left alone (the caller places the body).
void ShapeChara(cChara& chara, const cStageData& stage);
// The same after a change of the flying mode (or the kind): the picture
// cell stays where it was and the body moves within it. The caller updates
// the screen box.
void ReshapeChara(cChara& chara, const cStageData& stage);
void ShapeItem(cItem& item, const cStageData& stage);

// Top-left of the picture cell of an object of giant factor g whose cell is
// centred on stage block (bx, by).
double CellLeftOnBlock(int bx, int nGiant);
double CellTopOnBlock(int by, int nGiant);
