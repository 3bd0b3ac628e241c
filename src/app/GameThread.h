#pragma once
// The body of thGame: runs scene-manager frames while the program is active
// until it is told to quit or the scene manager ends the program.
class cSceneManager;
int RunGameThread(cSceneManager& manager);
