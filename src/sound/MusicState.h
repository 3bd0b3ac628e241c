#pragma once
// Music state the scenes and the stage share with the music requests.
#include <atomic>
#include <cstdint>

// The Bgm number a scene last asked for (0: none since the last reset). A
// scene entering with the same music does not ask again, so it goes on.
inline std::atomic<int32_t> g_nMusicNow{0};
// The stage's current Bgm number, as the last stage music request set it.
inline std::atomic<int32_t> g_nStageBgm{0};

// The music request's slot for stage music; the loop flag rides in bit 8 of
// the request's first parameter, the Bgm number in the second.
inline constexpr int kStageMusicSlot = 4;
inline constexpr uintptr_t StageMusicRequest(bool bLoop) { return kStageMusicSlot | (bLoop ? 0x100u : 0u); }
