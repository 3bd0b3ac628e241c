#pragma once
// The input of each frame: scripted key changes (--input) are applied at the
// start of their frame, then the devices are polled into player 1's input
// word, which --input-log records. The joysticks are opened and released here.
#include <string>

struct sCommandLine;
class cSceneManager;

// Before start-up: reads the key script and creates the input log. False
// with a one-line message when either cannot be used.
bool PrepareFrameInput(const sCommandLine& options, std::string& error);
// Start-up (main thread): the repeat timing of every player, the joysticks
// of a windowed run, and the per-frame input hooked into the scene manager.
void StartFrameInput(cSceneManager& manager);
// Shutdown (main thread, after the game thread ended): releases the
// joysticks and closes the input log.
void StopFrameInput();
