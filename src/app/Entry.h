#pragma once
// The player's entry: command line, then start-up, event loop and shutdown.
int RunPlayer(int argc, char** argv);
