#pragma once
// A stand-in for the flows: per sub-step it does what movement and jump
// commands would (set velocities, inertia, impulses, the fly grace, jump
// with the key held or let go), from a list of actions by frame, and writes
// down the triggers the stage fires.
#include <climits>
#include <functional>
#include <optional>
#include <vector>

#include "stage/CharaPhysics.h"
#include "stage/StageRules.h"
#include "stage/StageWorld.h"

// What one character's flows do in each sub-step of frames nFrom..nTo
// (only in sub-step nSubStep when that is not 0).
struct sScriptAction {
    int nChara = kHeroId;
    int nFrom = 1, nTo = INT_MAX;
    int nSubStep = 0;
    std::optional<double> vx{}, vy{}, inertiaX{}, inertiaY{}, impulseX{}, impulseY{};
    std::optional<int> flyGrace{};
    std::optional<sJumpOrder> jump{};
};

class cScriptedController : public cStageRules {
public:
    std::vector<sScriptAction> actions;
    // Runs after the actions, for anything else (or to watch).
    std::function<void(cStageWorld&, cChara&, int frame)> onFlows;
    struct sFired {
        int nChara, nKind, nFrame, nSubStep;
    };
    std::vector<sFired> triggers;

    // The frame being played (0 during the set-up).
    static int Frame(const cStageWorld& world) {
        return world.m_nSubStepCount > 0 ? (world.m_nSubStepCount - 1) / world.SubSteps() + 1 : 0;
    }

    bool RunFlows(cStageWorld& world, cChara& chara, bool bDeathOnly) override {
        // The movement of the sub-step starts as the game's flow run
        // starts it; the actions stand for its commands.
        StartCharaSubStep(world, chara);
        if (bDeathOnly) return chara.m_nHP <= 0;
        const int frame = Frame(world);
        for (const sScriptAction& a : actions) {
            if (a.nChara != chara.m_nId || frame < a.nFrom || frame > a.nTo) continue;
            if (a.nSubStep != 0 && a.nSubStep != world.m_nSubStep) continue;
            Apply(world, chara, a);
        }
        if (onFlows) onFlows(world, chara, frame);
        FinishJumpCommands(chara);
        return chara.m_nHP <= 0;
    }
    void RunTrigger(cStageWorld& world, cChara& chara, int nKind) override {
        triggers.push_back({chara.m_nId, nKind, Frame(world), world.m_nSubStep});
    }

    // The kinds fired for one character (in one frame when nFrame is not 0), in order.
    std::vector<int> TriggersOf(int id, int nFrame = 0) const {
        std::vector<int> kinds;
        for (const sFired& fired : triggers)
            if (fired.nChara == id && (nFrame == 0 || fired.nFrame == nFrame)) kinds.push_back(fired.nKind);
        return kinds;
    }

private:
    static void Apply(cStageWorld& world, cChara& chara, const sScriptAction& a) {
        auto set = [](double& member, const std::optional<double>& value) {
            if (value) member = *value;
        };
        set(chara.m_dVX, a.vx);
        set(chara.m_dVY, a.vy);
        set(chara.m_dInertiaX, a.inertiaX);
        set(chara.m_dInertiaY, a.inertiaY);
        set(chara.m_dImpulseX, a.impulseX);
        set(chara.m_dImpulseY, a.impulseY);
        if (a.vx || a.vy) chara.m_bMoved = true;
        if (a.flyGrace) chara.m_nFlyGrace = *a.flyGrace;
        if (a.jump) Jump(world, chara, *a.jump);
    }
};
