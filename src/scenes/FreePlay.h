#pragma once
// Free play: any stage file, chosen in the file dialog, named by the editor
// for a test play, or named as the next stage of a free-play chain.
#include <string>

// Starts a free play of file (with bResolveRevision its newest "_NNN"
// revision): a new game's play state without map position, the stage
// loaded into the play in progress, stage and area 1 and the free-play
// lives (unlimited in a test play). False when the stage cannot be played
// (the loader has shown why).
bool LoadFreeStage(const std::string& file, bool bResolveRevision);
