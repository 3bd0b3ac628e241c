#pragma once
// What a stage asks of the rest of the program: system sounds and the stage
// music, both served on the main thread. The shell installs the real one;
// until then (tests, tools, benchmarks) nothing sounds.
#include <cstdint>
#include <functional>
#include <string>

// How a frame of a modal stage loop went.
enum class eModalFrame {
    Ran,   // paced, polled, the frame ran and was presented
    Idle,  // the program is inactive: nothing ran
    Stop,  // the program is closing: the loop must end
};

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

    // One frame of a modal loop that the stage runs inside its own frame
    // (the extra-life message): paced, restored, polled and presented like
    // a frame of the game and counted like one. frame runs after the poll
    // and draws into the back buffer. Without a program around it, frame
    // just runs.
    virtual eModalFrame RunModalFrame(const std::function<void()>& frame) {
        frame();
        return eModalFrame::Ran;
    }
    // Asks the player for the ranking name (the play state's m_szName) and
    // returns when the dialog is closed. Without a program: the name stays.
    virtual void EnterRankingName() {}
    // Starts a free play of file again (with bResolveRevision its newest
    // revision): a single free stage is played once more. False when it
    // cannot be played. Without a program: nothing to load.
    virtual bool ReloadFreeStage(const std::string& /*file*/, bool /*bResolveRevision*/) { return true; }
};

// Never null. Passing nullptr restores the silent implementation.
cStageServices& StageServices();
void SetStageServices(cStageServices* services);

// System sound slots the stage plays.
enum eStageSound : int {
    SE_CURSOR = 0,
    SE_DECIDE = 1,
    SE_CANCEL = 2,
    SE_PAUSE = 4,
    SE_RANKING_GENRE = 6,
    SE_HIT = 7,
    SE_HERO_DEATH = 8,
    SE_ENEMY_DEATH = 9,
    SE_TIME_WARNING = 13,
    SE_CLEAR = 14,
    SE_EXTRA_LIFE = 15,
    SE_RANKING_ENTERED = 16,
};
