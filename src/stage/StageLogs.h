#pragma once
// The instruments of a stage run: per frame that ran sub-steps, a hash of
// the whole simulation state (--hash-log) and a JSON line of its visible
// part (--state-log). Both are made from the world alone, so a live run and
// its replay give the same lines.
#include <cstdint>
#include <string>

class cStageWorld;

// FNV-1a 64 over a little-endian stream of the simulation state: random
// generator, counters, camera, the hero's input word and histories, objects
// by id, changed map cells, variables, score, lives, time. Reals by bits.
uint64_t StageStateHash(const cStageWorld& world);

// One JSON object (no line feed): frame, rng, state, time, score, lives,
// result, camera, chars (hero first), items, shots.
std::string StageStateJson(const cStageWorld& world, int nSceneState);

// Opens the log files of this run (an empty path: no such log). False, with
// error set, when a file cannot be written.
bool OpenStageLogs(const std::string& hashPath, const std::string& statePath, std::string& error);
void CloseStageLogs();
// Appends this frame's lines to the open logs.
void WriteStageLogs(const cStageWorld& world, int nSceneState);
