#pragma once
// Rules that write down every call of the frame (and can be told to do
// what a flow or a contact would), around the game's rules.
#include <functional>
#include <string>
#include <vector>

#include "stage/StageRules.h"
#include "stage/StageServices.h"
#include "stage/StageWorld.h"

class cScriptedRules : public cStageRules {
public:
    std::vector<std::string> calls;
    // Called inside Act before the game's rules; may change the world.
    std::function<void(cStageWorld&, cChara&)> onAct;
    // Results of single calls, by name ("TouchX" ...) for the hero only.
    std::function<int(const std::string& call, cChara&)> heroResult;
    std::function<void(cStageWorld&)> onActivate;

    void Activate(cStageWorld& w) override {
        calls.push_back("Activate " + std::to_string(w.m_nSubStep));
        cStageRules::Activate(w);
        if (onActivate) onActivate(w);
    }
    bool Act(cStageWorld& w, cChara& c) override {
        Log("Act", c);
        if (onAct) onAct(w, c);
        return cStageRules::Act(w, c);
    }
    int MoveX(cStageWorld& w, cChara& c) override { return Result("MoveX", c, cStageRules::MoveX(w, c)); }
    int MoveY(cStageWorld& w, cChara& c) override { return Result("MoveY", c, cStageRules::MoveY(w, c)); }
    int ScreenY(cStageWorld& w, cChara& c) override { return Result("ScreenY", c, cStageRules::ScreenY(w, c)); }
    int TouchX(cStageWorld& w, cChara& c) override { return Result("TouchX", c, cStageRules::TouchX(w, c)); }
    int TouchY(cStageWorld& w, cChara& c) override { return Result("TouchY", c, cStageRules::TouchY(w, c)); }
    int TouchBlockChara(cStageWorld& w, cChara& c) override {
        return Result("TouchBlockChara", c, cStageRules::TouchBlockChara(w, c));
    }
    int Die(cStageWorld& w, cChara& c) override {
        Log("Die", c);
        return cStageRules::Die(w, c);
    }
    bool MoveShot(cStageWorld& w, cShot& shot) override {
        calls.push_back("MoveShot " + std::to_string(shot.m_nId));
        return cStageRules::MoveShot(w, shot);
    }
    int FloorEvent(cStageWorld& w, cChara& hero) override {
        calls.push_back("FloorEvent");
        return cStageRules::FloorEvent(w, hero);
    }
    int HitPasses(cStageWorld& w) override {
        calls.push_back("HitPasses");
        return cStageRules::HitPasses(w);
    }
    int ItemPickups(cStageWorld& w) override {
        calls.push_back("ItemPickups");
        return cStageRules::ItemPickups(w);
    }

private:
    void Log(const char* name, const cChara& c) { calls.push_back(std::string(name) + " " + std::to_string(c.m_nId)); }
    int Result(const char* name, cChara& c, int result) {
        Log(name, c);
        if (heroResult && c.m_nId == kHeroId) return heroResult(name, c);
        return result;
    }
};

// Sound requests of the stage, written down.
class cRecordedSounds : public cStageServices {
public:
    cRecordedSounds() { SetStageServices(this); }
    ~cRecordedSounds() override { SetStageServices(nullptr); }
    void PlaySystemSound(int nSlot) override { sounds.push_back(nSlot); }
    void PlayStageMusic(int nBgm, bool) override { music.push_back(nBgm); }
    int StageMusicNow() const override { return music.empty() ? 0 : music.back(); }
    void ForgetSceneMusic() override {}
    // Modal frames are counted; onModalFrame (given the frame's number from
    // 1) may act as the player or the close handler before the frame runs.
    eModalFrame RunModalFrame(const std::function<void()>& frame) override {
        ++modalFrames;
        if (onModalFrame) onModalFrame(modalFrames);
        frame();
        return eModalFrame::Ran;
    }
    void EnterRankingName() override { ++nameEntries; }
    bool ReloadFreeStage(const std::string& file, bool) override {
        reloads.push_back(file);
        return true;
    }

    std::vector<int> sounds;
    std::vector<int> music;
    int modalFrames = 0;
    std::function<void(int)> onModalFrame;
    int nameEntries = 0;
    std::vector<std::string> reloads;
};
