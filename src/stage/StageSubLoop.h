#pragma once
// The stage's modal loops (the extra-life message): run on the game thread
// inside a frame of the stage, each of their frames paced, polled, drawn and
// presented like a frame of the game (see cStageServices::RunModalFrame).
// While one runs, a close request only stops it; the stage then finds its
// quit flag and asks again, and that second request ends the program.
#include <atomic>
#include <functional>

// True while a modal loop of the stage runs.
bool StageSubLoopRunning();

// Runs step once per frame until it returns false (the frame it ran in is
// still presented). Returns false when the loop was cut short because the
// program is closing: quitRequested was set (a loop that starts with it set
// waits 2000 ms and ends), or a frame could not run.
bool RunStageSubLoop(const std::atomic<bool>& quitRequested, const std::function<bool()>& step);
