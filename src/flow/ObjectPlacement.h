#pragma once
// Where the effect and picture commands put an object of w x h: its
// top-left corner in stage dots by the command's position mode, cells and
// offsets (halves round down).
class cStageWorld;
class cChara;
struct sCommandCall;

enum eObjectPlacement : int {
    OBJECT_SCREEN_CENTRE = 0,
    OBJECT_OWNER_CENTRE = 1,
    OBJECT_HERO_CENTRE = 2,
    OBJECT_SCREEN_CELL = 3,
    OBJECT_STAGE_CELL = 4,
};

struct sObjectPlace {
    int nMode = OBJECT_SCREEN_CENTRE;
    int nCellX = 0, nCellY = 0;
    int nOffX = 0, nOffY = 0;
};

// The command's five position parameters from parameter first on.
sObjectPlace ObjectPlaceParams(const sCommandCall& call, int first);
// percent of size, rounded, kept to 0 .. 2^20 dots.
int PercentSize(int size, int percent);

// A mode outside the table places as the screen centre; without a hero
// the hero's modes take the owner.
void PlaceObject(const cStageWorld& world, const cChara& owner, int w, int h, const sObjectPlace& place, double& x,
                 double& y);
