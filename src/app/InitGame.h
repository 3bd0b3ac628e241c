#pragma once
// The process-wide start-up and shutdown of the game: everything between
// creating the main window and starting the game thread, and its undoing.
#include <string>

class cSceneManager;

// True on success; on failure the failing step has shown or reported why.
bool InitGame(const std::string& commandLinePath);
void UnInitGame();

cSceneManager& SceneManager();

// Close-handler steps owned by subsystems that start here.
void SaveWindowPlacementOnClose();
void StopMusicOnClose();

// The test-play start: resolves a stage path to its newest revision, or keeps
// an existing replay file as it is. Empty when there is nothing to play.
std::string ResolveTestPlayPath(const std::string& path);
