#pragma once
// SIGTERM, SIGINT and SIGHUP ask the game to close in order (saving what a
// normal close saves) instead of killing it.
void InstallCloseSignals();
// True once such a signal arrived; cleared by the call.
bool TakeCloseSignal();
