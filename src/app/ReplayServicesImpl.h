#pragma once
// The replay hot keys' sounds and saves, sent from the game thread to the
// main thread as the requests UM_PLAY_SE and UM_SAVE_REPLAY.
void InstallReplayServices();
