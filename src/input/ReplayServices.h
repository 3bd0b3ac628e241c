#pragma once
// What the replay code asks of the rest of the program from the game
// thread: a system sound, and saving a recording on the main thread. The
// shell installs the real one at start; until then (and in tools) nothing
// sounds and nothing is saved.
class cReplayServices {
public:
    virtual ~cReplayServices() = default;
    // System sound slot 0..16 of the System data.
    virtual void PlaySystemSound(int nSlot) = 0;
    // Saves recording `which` (0 current, 1 previous) and returns when the
    // main thread has finished (saved, cancelled or failed).
    virtual void SaveReplayNow(int which) = 0;
};

// Never null. Passing nullptr restores the silent implementation.
cReplayServices& ReplayServices();
void SetReplayServices(cReplayServices* services);
