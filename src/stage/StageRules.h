#pragma once
// The rules a stage frame calls, one call per step of the frame's order:
// activation, a character's flows, movement, terrain contact, hits, item
// pick-ups, deaths. The frame owns the order; the rules own what each step
// does. The default rules are the game's; tests replace single calls to
// script a frame (add or remove objects mid-phase, end the stage).
//
// Results: contact tests give 0 or 2 (the contact kills); stage events give
// 0, 1 (stage cleared) or 2 (hero killed).
#include "data/FlowRecords.h"

class cStageWorld;
class cChara;
class cShot;
class cItemRecord;
struct sLeadIn;

// What a flow does to the running animations it tagged.
enum eAnimeTagOp : int { ANIME_REMOVE, ANIME_PAUSE, ANIME_RESUME, ANIME_REMOVE_ALL };

class cStageRules {
public:
    virtual ~cStageRules() = default;

    // Start of every frame, for the hero and every living character: the
    // per-frame flags of its flows and its touched-group bytes.
    virtual void ClearFlowFlags(cStageWorld& world, cChara& chara);
    // Starts the character's flows of one trigger kind. During play,
    // starting a flow runs none of its commands, so a trigger moves, adds
    // and removes nothing (the hit passes rely on that).
    virtual void RunTrigger(cStageWorld& world, cChara& chara, int nKind);
    // Runs the character's active flows for one sub-step (with bDeathOnly
    // only those of the death trigger); true when its HP is 0 or less after
    // a flow.
    virtual bool RunFlows(cStageWorld& world, cChara& chara, bool bDeathOnly);
    // The animations of a character's flows: a lead-in that falls due (tagged
    // with the flow's serial), the flow's tagged animations removed, paused
    // or resumed, and the standing animation of a character no command
    // moved in its sub-step.
    virtual void StartLeadIn(cStageWorld& world, cChara& chara, const sLeadIn& entry, int nTag);
    virtual void AnimeByTag(cStageWorld& world, cChara& chara, eAnimeTagOp op, int nTag);
    virtual void ShowStanding(cStageWorld& world, cChara& chara);
    // The moving animation of a character a movement command moved.
    virtual void ShowMoving(cStageWorld& world, cChara& chara);
    // Whether appearance conditions hold (nMode 0 all, 1 any) with subject
    // as the character they speak of. Conditions may draw random numbers.
    virtual bool CheckConditions(cStageWorld& world, cVector<cEdCondition>& conditions, int nMode,
                                 cChara& subject);
    // What picking up an item does to the hero (its pop-up, sound and
    // commands): 0, or the commands' stage result.
    virtual int ApplyItemPickup(cStageWorld& world, const cItemRecord& item, cChara& hero);
    // Start of every sub-step: which characters and items take part (and
    // which characters act), which are on screen; every live shot is active.
    virtual void Activate(cStageWorld& world);
    // Runs the character's flows for one sub-step; true when its HP is 0 or
    // less afterwards.
    virtual bool Act(cStageWorld& world, cChara& chara);
    // Deaths of characters whose HP a command lowered to 0 in this sub-step:
    // 2 for the hero's, 1 when a death cleared the stage.
    virtual int ApplyHpDeaths(cStageWorld& world);
    // Springs, conveyors, slippery floors under the hero.
    virtual int FloorEffect(cStageWorld& world, cChara& hero);
    // A character riding on another is carried along.
    virtual void CarryRider(cStageWorld& world, cChara& chara);
    virtual void Gravity(cStageWorld& world, cChara& chara);
    // One sub-step of movement. MoveX gives 4 when a computer character is to
    // be removed; MoveY 7 when the character dies from the move, 8 when it is
    // to be removed.
    virtual int MoveX(cStageWorld& world, cChara& chara);
    virtual int MoveY(cStageWorld& world, cChara& chara);
    // The hero's screen limits.
    virtual int ScreenX(cStageWorld& world, cChara& hero);
    virtual int ScreenY(cStageWorld& world, cChara& hero);
    // Block contact, then the block characters, then the second tests.
    virtual int TouchX(cStageWorld& world, cChara& chara);
    virtual int TouchY(cStageWorld& world, cChara& chara);
    virtual int TouchBlockChara(cStageWorld& world, cChara& chara);
    virtual int TouchX2(cStageWorld& world, cChara& chara);
    virtual int TouchY2(cStageWorld& world, cChara& chara);
    // Knock-back impulses wear off by one dot per frame.
    virtual void DecayImpulses(cStageWorld& world, cChara& chara);
    // Death processing (death flows, score, drop, death animation); 1 when
    // the death clears the stage.
    virtual int Die(cStageWorld& world, cChara& chara);
    // Whether a shot has ended (lifetime, range, trajectory).
    virtual bool ShotEnded(cStageWorld& world, cShot& shot);
    // One sub-step of a shot's movement; true when it is to go (outside
    // its keep area in a frame's first sub-step, or touching a block it
    // cannot pass).
    virtual bool MoveShot(cStageWorld& world, cShot& shot);
    // Stage events of the sub-step's end.
    virtual int FloorEvent(cStageWorld& world, cChara& hero);
    // Shots against characters, characters against characters, shots
    // against shots.
    virtual int HitPasses(cStageWorld& world);
    virtual int ItemPickups(cStageWorld& world);
};

// The rules the stage scene plays by.
cStageRules& DefaultStageRules();
