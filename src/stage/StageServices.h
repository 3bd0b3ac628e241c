#pragma once
// What a stage asks of the rest of the program: system sounds and the stage
// music, both served on the main thread. The shell installs the real one;
// until then (tests, tools, benchmarks) nothing sounds.
#include <cstdint>

class cStageServices {
public:
    virtual ~cStageServices() = default;
    // System sound slot 0..16.
    virtual void PlaySystemSound(int nSlot) = 0;
    // Starts Bgm number nBgm as the stage music (0 stops the music).
    virtual void PlayStageMusic(int nBgm, bool bLoop) = 0;
    // The Bgm number the stage music plays now (0 none).
    virtual int StageMusicNow() const = 0;
    // The next scene starts its own music even when it is the one that played before.
    virtual void ForgetSceneMusic() = 0;
};

// Never null. Passing nullptr restores the silent implementation.
cStageServices& StageServices();
void SetStageServices(cStageServices* services);

// System sound slots the stage plays.
enum eStageSound : int {
    SE_DECIDE = 1,
    SE_PAUSE = 4,
    SE_HIT = 7,
    SE_HERO_DEATH = 8,
    SE_ENEMY_DEATH = 9,
};
