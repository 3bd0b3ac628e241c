#pragma once
// Rules that write down what the hits and deaths ask of the flows and the
// items, shots built by hand and a small stage, for the hit and damage
// tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedRules.h"
#include "StageFixture.h"
#include "stage/StageRules.h"
#include "stage/StageWorld.h"

class cRecordingRules : public cStageRules {
public:
    // "T<kind> <id>" triggers, "Flows <id>" death flows, "Die <id>", "Item <name>".
    std::vector<std::string> log;
    // What an item's commands do; their result.
    std::function<int(cStageWorld&, const cItemRecord&)> onItem;
    // What a dying character's death flows do.
    std::function<void(cStageWorld&, cChara&)> onDeathFlows;

    void RunTrigger(cStageWorld&, cChara& c, int kind) override {
        log.push_back("T" + std::to_string(kind) + " " + std::to_string(c.m_nId));
    }
    bool RunFlows(cStageWorld& w, cChara& c, bool bDeathOnly) override {
        if (bDeathOnly) {
            log.push_back("Flows " + std::to_string(c.m_nId));
            if (onDeathFlows) onDeathFlows(w, c);
        }
        return cStageRules::RunFlows(w, c, bDeathOnly);
    }
    int ApplyItemPickup(cStageWorld& w, const cItemRecord& item, cChara&) override {
        log.push_back("Item " + item.m_szName);
        return onItem ? onItem(w, item) : 0;
    }
    int Die(cStageWorld& w, cChara& c) override {
        log.push_back("Die " + std::to_string(c.m_nId));
        return cStageRules::Die(w, c);
    }
    size_t Count(const std::string& entry) const { return size_t(std::count(log.begin(), log.end(), entry)); }
};

// A shot of a group with an x by y box of w x h, moving by (vx, vy).
inline cShot& AddTestShot(cStageWorld& world, int group, double x, double y, int w = 16, int h = 16, double vx = 0,
                          double vy = 0) {
    auto shot = std::make_unique<cShot>();
    shot->m_nGroup = group;
    shot->m_dX = x;
    shot->m_dY = y;
    shot->m_dVX = shot->m_dInertiaX = vx;
    shot->m_dVY = shot->m_dInertiaY = vy;
    shot->m_nWidth = w;
    shot->m_nHeight = h;
    shot->m_bActive = shot->m_bOnScreen = true;
    shot->UpdateBoxes();
    return world.AddShot(std::move(shot));
}

// The hero (group 0) on a floor at the left of a 60 x 20 stage, and flying
// computer characters of the groups given on blocks (30, 5), (32, 5) ...;
// item 1 of the stage palette is "bonus".
inline cStageData HitStage(std::initializer_list<int> groups) {
    cStageData data = MakeStage(60, 20, 2, 12);
    AddBlock(data, 2, 13);
    int x = 30;
    for (int group : groups) {
        AddChara(data, x, 5, group).m_nFlying = 1;
        x += 2;
    }
    cItemRecord bonus = cItemRecord::NoneEntry();
    data.m_Palette.m_aItem.push_back(bonus);
    bonus.m_szName = "bonus";
    data.m_Palette.m_aItem.push_back(bonus);
    return data;
}

class cHitTestBase : public ::testing::Test {
protected:
    explicit cHitTestBase(std::initializer_list<int> groups) : t(HitStage(groups)) {}
    void SetUp() override {
        ASSERT_TRUE(t.SetUp(false, rules));
        rules.log.clear();
    }
    cChara& Chara(int id) { return *t.world.FindChara(id); }
    // Turns the view on a spot (its left edge 320 dots before x) and
    // activates what it shows.
    void ViewSpot(cStageWorld& world, double x) {
        world.m_Scroll[0].m_dPos = x - 320;
        rules.Activate(world);
    }
    static void MoveTo(cChara& chara, double x, double y) { MoveChara(chara, x, y); }

    cRecordedSounds sounds;
    cRecordingRules rules;
    cTestStage t;
};
