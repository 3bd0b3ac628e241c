#pragma once
// Run-time animations prepared from the databases at start-up: one per
// Anime entry and one per Effect entry, plus the base animations of an
// animation set, made whenever a character takes a set.
#include <cstdint>
#include <vector>

#include "data/AnimePlayer.h"
#include "data/Database.h"

// Stored durations are tenths of a second; run-time ones are frames.
inline constexpr int kFramesPerTenth = 6;
// A stored duration in frames, held within 32 bits (a damaged or huge time
// does not wrap round).
int32_t FramesOfTenths(int64_t nTenths);

// Anime entry n: frames before the first held one are interruptible; the
// animation ends with an end frame. Entry 0 (none) loops on held frames.
cAnimation ConvertAnime(const cDbAnime& anime, bool bNoneEntry);
// Effect entry n plays its parts and ends; entry 0 loops on held frames.
cAnimation ConvertEffect(const cDbEffect& effect, bool bNoneEntry);
// The base animations of a set: every frame held, each animation looping.
std::vector<cAnimation> ConvertAnimeSet(const cDbAnimeSet& set);

struct cAnimeTables {
    std::vector<cAnimation> m_aAnime;   // indexed like the Anime database
    std::vector<cAnimation> m_aEffect;  // indexed like the Effect database
};

cAnimeTables BuildAnimeTables(const cDatabase& database);

// The process-wide tables, built by start-up after the databases loaded.
const cAnimeTables& AnimeTables();
void SetAnimeTables(cAnimeTables tables);
