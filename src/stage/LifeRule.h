#pragma once
// What a lost life leads to once the hero's death has played out (replays
// excepted: they start over from their own snapshot): a life is used, and
// what the attempt changed of the play state goes back to how the stage
// started, so that the next attempt starts from the same place.
#include "data/Progress.h"
#include "data/SystemData.h"

enum class eAfterDeath {
    Restart,    // the stage starts again
    RetryMenu,  // story play asks first
    GameOver,   // no life was left
};

struct sLifeRulePlay {
    int nPlayMode = PLAYMODE_STORY;  // 0 story, 1 challenge, 2 free play
    bool bTestPlay = false;          // the editor's test play: no life is used
    bool bCarryIn = false;           // the stage takes over a carried hero state
};

// Uses a life of progress (none with unlimited lives or in a test play; with
// none left the game is over and nothing else changes). Otherwise drops the
// carried groups the project marks for a lost life, puts the total score
// back to the stage start's, and the game variables too when the project
// keeps them for the mode.
eAfterDeath ApplyLifeRule(cProgress& progress, const cProgress& stageStart, const sLifeRulePlay& play,
                          const cSystemData& system);
